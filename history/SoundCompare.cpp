/*
 * Lets the user switch between the current sound, A, and a kept one, B. B is the marked entry if
 * it can still be found, otherwise the one next older than the position. The first Toggle fills
 * both sides and later ones swap them.
 */
#include "SoundCompare.h"

#include "Errors.h"

namespace vexmora {

void SoundCompare::Mark(const SoundHistory& history, size_t index) {
  const HistoryEntry& entry = history.Entry(index);
  // Marking the marked entry again takes the mark off.
  if (Marked(history) == index) {
    mark_.reset();
    return;
  }
  // Indices count from the newest entry, stored places from the oldest: of 5 entries, index 1 is
  // stored at 3.
  mark_ = MarkedEntry{entry.time, entry.values, history.Count() - 1 - index};
}

std::optional<size_t> SoundCompare::Find(const SoundHistory& history) const {
  if (!mark_) return std::nullopt;
  const std::vector<HistoryEntry>& entries = history.OldestFirst();
  // Name and star are left out, so renaming or starring an entry does not lose its mark.
  const auto is = [&](size_t stored) {
    return entries[stored].time == mark_->time && entries[stored].values == mark_->values;
  };
  if (mark_->stored < entries.size() && is(mark_->stored)) return mark_->stored;
  // Dropping older entries moves it down; a history read anew may put it anywhere.
  for (size_t i = entries.size(); i-- > 0;)
    if (is(i)) return mark_->stored = i;
  mark_.reset();  // its entry went: B is the default again
  return std::nullopt;
}

std::optional<size_t> SoundCompare::Marked(const SoundHistory& history) const {
  const std::optional<size_t> stored = Find(history);
  if (!stored) return std::nullopt;
  return history.Count() - 1 - *stored;
}

std::optional<size_t> SoundCompare::BIndex(const SoundHistory& history) const {
  if (const std::optional<size_t> marked = Marked(history)) return marked;
  const std::optional<size_t> position = history.Position();
  if (!position || *position + 1 >= history.Count()) return std::nullopt;
  return *position + 1;
}

std::optional<HistoryValues> SoundCompare::Toggle(const SoundHistory& history, const HistoryValues& current) {
  // The side being left takes the current values first, so edits made while it sounded are there
  // on return.
  if (comparing_) {
    (sounding_ == Side::A ? a_ : b_) = current;
    sounding_ = sounding_ == Side::A ? Side::B : Side::A;
    return sounding_ == Side::A ? a_ : b_;
  }
  const std::optional<size_t> b = BIndex(history);
  if (!b) return std::nullopt;
  const std::optional<size_t> position = history.Position();
  // A bears its entry's name only while its values are unchanged.
  aName_ = position && history.Entry(*position).values == current ? history.Entry(*position).name
                                                                   : std::string(kEditsEntryName);
  a_ = current;
  bName_ = history.Entry(*b).name;
  b_ = history.Entry(*b).values.Unpack();
  comparing_ = true;
  sounding_ = Side::B;
  return b_;
}

const HistoryValues* SoundCompare::Held() const {
  if (!comparing_) return nullptr;
  return sounding_ == Side::A ? &a_ : &b_;
}

}  // namespace vexmora
