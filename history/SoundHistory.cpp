/*
 * Keeps the sounds oldest first with a stored position among them, while callers of Entry, Recall,
 * Star and Rename give listing indexes counted from the newest, which Stored converts. New sounds
 * go to the end through Add, which first puts in a waiting run start and last applies the bound;
 * Back, Forward and Recall only move the position. Changes to the entries and the position are
 * noted for the file's journal, unless a whole rewrite is already due. MarkSaved starts the notes
 * afresh; Restore and MarkUnsaved throw them away and ask for the rewrite.
 */
#include "SoundHistory.h"

#include <algorithm>

#include "Errors.h"

namespace vexmora {

size_t DropOldestUnstarred(std::vector<HistoryEntry>& oldestFirst, size_t& position, size_t count) {
  // Starred entries and the one at the position (the sound as it is) stay even beyond the
  // bound; of the others the oldest go, in one pass.
  size_t dropped = 0;
  size_t newPosition = 0;
  // The next free place for an entry that stays. With places 0 to 4, 0 starred, the position at 3
  // and a count of 2, entries 1 and 2 go, 3 moves to 1, 4 to 2, and the position becomes 1.
  size_t kept = 0;
  for (size_t i = 0; i < oldestFirst.size(); ++i) {
    if (dropped < count && !oldestFirst[i].starred && i != position) {
      ++dropped;
      continue;
    }
    if (i == position) newPosition = kept;
    // An entry already in its place is skipped, since moving it onto itself could lose its
    // contents.
    if (kept != i) oldestFirst[kept] = std::move(oldestFirst[i]);
    ++kept;
  }
  oldestFirst.resize(kept);
  position = newPosition;
  return dropped;
}

SoundHistory::SoundHistory(size_t bound) : bound_(std::max<size_t>(bound, 1)) {}

size_t SoundHistory::Stored(size_t index) const {
  if (index >= entries_.size()) throw ListIndexError(static_cast<long long>(index));
  // Of 5 entries, listing index 0 is stored place 4 and index 4 is place 0.
  return entries_.size() - 1 - index;
}

const HistoryEntry& SoundHistory::Entry(size_t index) const { return entries_[Stored(index)]; }

std::optional<size_t> SoundHistory::Position() const {
  if (entries_.empty()) return std::nullopt;
  return entries_.size() - 1 - position_;
}

void SoundHistory::SetBound(size_t bound) {
  bound_ = std::max<size_t>(bound, 1);
  ApplyBound();
}

void SoundHistory::BeginRun(HistoryValues start) { runStart_ = std::move(start); }

bool SoundHistory::TakeRunStart() {
  if (!runStart_) return false;
  HistoryValues start = std::move(*runStart_);
  // Emptied before Add is called, because Add calls back here while a start is waiting and the two
  // would never end.
  runStart_.reset();
  if (!entries_.empty() && entries_[position_].values == start) return false;
  const bool edited = edited_;
  Add(kStartEntryName, std::move(start));
  edited_ = edited;  // edits noted since the start are still to come
  return true;
}

size_t SoundHistory::BeforeCommand(const HistoryValues& current, const HistoryValues* held) {
  // Comes first, as it may move the position to the new start entry, from which the edits below
  // are then told.
  const size_t started = TakeRunStart() ? 1 : 0;
  const bool differs = held              ? *held != current
                       : entries_.empty() ? edited_
                                          : !(entries_[position_].values == current);
  edited_ = false;
  if (differs) Add(kEditsEntryName, current);
  return started + (differs ? 1 : 0);
}

void SoundHistory::Add(std::string name, HistoryValues values, HistoryClock::time_point time) {
  if (runStart_) TakeRunStart();
  entries_.push_back({std::move(name), std::chrono::time_point_cast<std::chrono::milliseconds>(time),
                      PackedValues(values), false});
  position_ = entries_.size() - 1;
  edited_ = false;
  // Noted before the bound is applied, so the journal holds the add ahead of the drop it causes.
  Note(HistoryChange::Kind::Add, 0, entries_.back());
  ApplyBound();
}

bool SoundHistory::CanGoBack() const { return !entries_.empty() && position_ > 0; }

bool SoundHistory::CanGoForward() const { return !entries_.empty() && position_ + 1 < entries_.size(); }

HistoryValues SoundHistory::MoveTo(size_t stored) {
  if (stored != position_) Note(HistoryChange::Kind::Position, stored);
  position_ = stored;
  edited_ = false;
  return entries_[position_].values.Unpack();
}

HistoryValues SoundHistory::Back() {
  // Listing index Count() stands for "older than the oldest" and so for no entry.
  if (!CanGoBack()) throw ListIndexError(static_cast<long long>(entries_.size()));
  return MoveTo(position_ - 1);
}

HistoryValues SoundHistory::Forward() {
  // Index -1 stands for newer than the newest, which is listing index 0.
  if (!CanGoForward()) throw ListIndexError(-1);
  return MoveTo(position_ + 1);
}

HistoryValues SoundHistory::Recall(size_t index) { return MoveTo(Stored(index)); }

void SoundHistory::Star(size_t index, bool starred) {
  const size_t stored = Stored(index);
  entries_[stored].starred = starred;
  ++reshapes_;
  HistoryEntry star;
  star.starred = starred;
  Note(HistoryChange::Kind::Star, stored, std::move(star));
}

void SoundHistory::Rename(size_t index, std::string name) {
  const size_t stored = Stored(index);
  entries_[stored].name = std::move(name);
  ++reshapes_;
  HistoryEntry renamed;
  renamed.name = entries_[stored].name;
  Note(HistoryChange::Kind::Rename, stored, std::move(renamed));
}

void SoundHistory::Restore(std::vector<HistoryEntry> oldestFirst, size_t position) {
  // Checked before anything is replaced, so a bad position leaves the history as it was.
  if (!oldestFirst.empty() && position >= oldestFirst.size()) throw ListIndexError(static_cast<long long>(position));
  entries_ = std::move(oldestFirst);
  ++reshapes_;
  position_ = entries_.empty() ? 0 : position;
  edited_ = false;
  runStart_.reset();
  ApplyBound();
  // Cleared after the bound, which may just have noted a drop that the whole rewrite makes
  // needless.
  changes_.clear();
  rewrite_ = true;
}

void SoundHistory::Clear() { Restore({}, 0); }

void SoundHistory::MarkSaved(size_t journal) {
  changes_.clear();
  rewrite_ = false;
  journal_ = journal;
}

void SoundHistory::MarkUnsaved() {
  changes_.clear();
  rewrite_ = true;
}

void SoundHistory::Note(HistoryChange::Kind kind, size_t number, HistoryEntry entry) {
  // Once the file must be written whole anyway, what changed need not be kept.
  if (!rewrite_) changes_.push_back({kind, number, std::move(entry)});
}

void SoundHistory::ApplyBound() {
  if (entries_.size() <= bound_) return;
  // Fewer than the excess may go: with a bound of 3 and 5 entries, 3 of them starred and the
  // position on a fourth, one is dropped and 4 stay.
  const size_t dropped = DropOldestUnstarred(entries_, position_, entries_.size() - bound_);
  if (dropped == 0) return;
  ++reshapes_;
  Note(HistoryChange::Kind::Drop, dropped);
}

}  // namespace vexmora
