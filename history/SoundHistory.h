#pragma once
// The history of sounds: every value of the edit table after each command that changes many
// of them at once (randomize, clean-up, a load, a dump, a recall), with its time, a name and a
// star. Single edits are folded into an "Edits" entry when the next command comes, so no sound
// the user had is lost; a bound drops the oldest unstarred entries. Listed newest first: index
// 0 is the newest entry.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vexmora {

using HistoryClock = std::chrono::system_clock;
using HistoryValues = std::vector<std::string>;  // the "Input" text of each value row, in row order

inline constexpr size_t kDefaultHistoryBound = 500;
inline constexpr const char* kEditsEntryName = "Edits";

struct HistoryEntry {
  std::string name;
  HistoryClock::time_point time;  // to the millisecond, as the file keeps it
  HistoryValues values;
  bool starred = false;
};

class SoundHistory {
 public:
  explicit SoundHistory(size_t bound = kDefaultHistoryBound);

  size_t Count() const { return entries_.size(); }
  // ListIndexError(index) beyond the last.
  const HistoryEntry& Entry(size_t index) const;
  // The entry the sound was last set from or became, or none in an empty history.
  std::optional<size_t> Position() const;

  // The most entries kept; at least 1. Lowering it drops entries at once.
  void SetBound(size_t bound);
  size_t Bound() const { return bound_; }

  // The user changed a single value.
  void NoteEdit() { edited_ = true; }
  bool HasEdits() const { return edited_; }

  // Before a command changes many values, with the values as they stand: when they differ
  // from the entry at the position, they become an "Edits" entry, the newest. In an empty
  // history only noted edits count, the untouched start-up sound being no sound of the user's.
  // Back, Forward and Recall are commands too. Returns whether an entry was added.
  bool BeforeCommand(const HistoryValues& current);
  // After a command: its values become the newest entry and the position, also when the user
  // had gone back (what lay after the position stays). Then the bound is applied.
  void Add(std::string name, HistoryValues values, HistoryClock::time_point time = HistoryClock::now());

  bool CanGoBack() const;
  bool CanGoForward() const;
  // Move the position one entry older or newer, or to `index`, and give the values to apply.
  // ListIndexError when there is no such entry; the position then stays.
  const HistoryValues& Back();
  const HistoryValues& Forward();
  const HistoryValues& Recall(size_t index);

  void Star(size_t index, bool starred);
  void Rename(size_t index, std::string name);

  // The entries oldest first, as a file holds them, and the position among them.
  const std::vector<HistoryEntry>& OldestFirst() const { return entries_; }
  size_t StoredPosition() const { return position_; }
  // Takes the entries oldest first with the position among them (ignored when there are none);
  // then the bound is applied. ListIndexError for a position beyond the entries.
  void Restore(std::vector<HistoryEntry> oldestFirst, size_t position);
  void Clear();

 private:
  size_t Stored(size_t index) const;  // the stored place of listing index `index`
  const HistoryValues& MoveTo(size_t stored);
  void ApplyBound();

  std::vector<HistoryEntry> entries_;  // oldest first
  size_t position_ = 0;                // stored place; meaningless while empty
  size_t bound_;
  bool edited_ = false;
};

}  // namespace vexmora
