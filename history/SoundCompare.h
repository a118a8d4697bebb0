#pragma once
// Comparing two sounds by ear: A, the sound the editor held when the comparison began, and B,
// the history entry marked for it or else the one older than the entry the history stands on.
// Each toggle puts the other one on the instrument; a command ends the comparison. The mark
// follows its entry while the history grows or drops others, and goes with its entry.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "SoundHistory.h"

namespace vexmora {

class SoundCompare {
 public:
  enum class Side { A, B };

  // Marks the entry at listing index `index` as B; marking the marked one again clears the mark.
  // ListIndexError beyond the last entry.
  void Mark(const SoundHistory& history, size_t index);
  // The listing index of the marked entry, or none: no mark, or its entry was dropped.
  std::optional<size_t> Marked(const SoundHistory& history) const;
  // The entry a comparison begun now would compare with, or none where the history has no such.
  std::optional<size_t> BIndex(const SoundHistory& history) const;

  // Begins a comparison with `current` as A (its edits already kept in the history), or, while
  // comparing, switches to the other side, the side sounding taking `current` as its sound so
  // that edits made while it sounded are heard again. Returns the values to put on the
  // instrument, or none (and nothing changes) where a comparison cannot begin without a B.
  std::optional<HistoryValues> Toggle(const SoundHistory& history, const HistoryValues& current);
  // A command made another sound the current one.
  void End() { comparing_ = false; }

  bool Comparing() const { return comparing_; }
  Side Sounding() const { return sounding_; }
  const std::string& Name(Side side) const { return side == Side::A ? aName_ : bName_; }
  // While comparing: the sound the last toggle put, from which the user's edits are told.
  const HistoryValues* Held() const;

 private:
  std::optional<size_t> Find(const SoundHistory& history) const;

  // The marked entry, known by its time and values (a rename or a star keeps it), and its
  // stored place when last found, where it is looked for first.
  struct MarkedEntry {
    HistoryClock::time_point time;
    PackedValues values;
    size_t stored;
  };
  mutable std::optional<MarkedEntry> mark_;
  bool comparing_ = false;
  Side sounding_ = Side::A;
  HistoryValues a_, b_;
  std::string aName_, bName_;
};

}  // namespace vexmora
