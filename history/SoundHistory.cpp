#include "SoundHistory.h"

#include <algorithm>

#include "Errors.h"

namespace vexmora {

SoundHistory::SoundHistory(size_t bound) : bound_(std::max<size_t>(bound, 1)) {}

size_t SoundHistory::Stored(size_t index) const {
  if (index >= entries_.size()) throw ListIndexError(static_cast<long long>(index));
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

bool SoundHistory::BeforeCommand(const HistoryValues& current) {
  const bool differs = entries_.empty() ? edited_ : entries_[position_].values != current;
  edited_ = false;
  if (differs) Add(kEditsEntryName, current);
  return differs;
}

void SoundHistory::Add(std::string name, HistoryValues values, HistoryClock::time_point time) {
  entries_.push_back({std::move(name), std::chrono::time_point_cast<std::chrono::milliseconds>(time),
                      std::move(values), false});
  position_ = entries_.size() - 1;
  edited_ = false;
  ApplyBound();
}

bool SoundHistory::CanGoBack() const { return !entries_.empty() && position_ > 0; }

bool SoundHistory::CanGoForward() const { return !entries_.empty() && position_ + 1 < entries_.size(); }

const HistoryValues& SoundHistory::MoveTo(size_t stored) {
  position_ = stored;
  edited_ = false;
  return entries_[position_].values;
}

const HistoryValues& SoundHistory::Back() {
  // Listing index Count() stands for "older than the oldest" and so for no entry.
  if (!CanGoBack()) throw ListIndexError(static_cast<long long>(entries_.size()));
  return MoveTo(position_ - 1);
}

const HistoryValues& SoundHistory::Forward() {
  if (!CanGoForward()) throw ListIndexError(-1);
  return MoveTo(position_ + 1);
}

const HistoryValues& SoundHistory::Recall(size_t index) { return MoveTo(Stored(index)); }

void SoundHistory::Star(size_t index, bool starred) { entries_[Stored(index)].starred = starred; }

void SoundHistory::Rename(size_t index, std::string name) { entries_[Stored(index)].name = std::move(name); }

void SoundHistory::Restore(std::vector<HistoryEntry> oldestFirst, size_t position) {
  if (!oldestFirst.empty() && position >= oldestFirst.size()) throw ListIndexError(static_cast<long long>(position));
  entries_ = std::move(oldestFirst);
  position_ = entries_.empty() ? 0 : position;
  edited_ = false;
  ApplyBound();
}

void SoundHistory::Clear() { Restore({}, 0); }

void SoundHistory::ApplyBound() {
  if (entries_.size() <= bound_) return;
  // Starred entries and the one at the position (the sound as it is) stay even beyond the
  // bound; of the others the oldest go, in one pass.
  size_t excess = entries_.size() - bound_;
  std::vector<HistoryEntry> kept;
  kept.reserve(entries_.size());
  size_t newPosition = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (excess > 0 && !entries_[i].starred && i != position_) {
      --excess;
      continue;
    }
    if (i == position_) newPosition = kept.size();
    kept.push_back(std::move(entries_[i]));
  }
  entries_ = std::move(kept);
  position_ = newPosition;
}

}  // namespace vexmora
