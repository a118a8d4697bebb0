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

#include "PackedValues.h"

namespace vexmora {

using HistoryClock = std::chrono::system_clock;

inline constexpr size_t kDefaultHistoryBound = 500;
inline constexpr const char* kEditsEntryName = "Edits";
// The sound the editor started a run with, as the run's first command finds it.
inline constexpr const char* kStartEntryName = "Start";

struct HistoryEntry {
  std::string name;
  HistoryClock::time_point time;  // to the millisecond, as the file keeps it
  PackedValues values;
  bool starred = false;
};

// One change to the history since it was last saved, as the file's journal keeps it: an entry
// added (and made the position), the oldest `number` droppable entries dropped, the position
// moved to stored place `number`, or the entry at stored place `number` starred or renamed.
struct HistoryChange {
  enum class Kind { Add, Drop, Position, Star, Rename };
  Kind kind;
  size_t number = 0;
  HistoryEntry entry;  // Add: the entry; Star: its star; Rename: its name
};

// Drops up to `count` of the oldest entries that are neither starred nor at `position`
// (a stored place, moved along); returns how many went. The bound's rule, shared with the
// file's journal.
size_t DropOldestUnstarred(std::vector<HistoryEntry>& oldestFirst, size_t& position, size_t count);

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

  // A run of the editor starts with `start`: the run's first command (BeforeCommand or Add)
  // adds it as a "Start" entry first where it is not the entry at the position, so that the
  // start-up sound is no edit and Back returns to it. A run without commands adds nothing.
  void BeginRun(HistoryValues start);

  // Before a command changes many values, with the values as they stand: when they differ
  // from the entry at the position, they become an "Edits" entry, the newest. In an empty
  // history only noted edits count, the untouched start-up sound being no sound of the user's.
  // Back, Forward and Recall are commands too. Returns how many entries were added: the run's
  // start and the edits, none, or one of them. `held`, where given, is the sound the editor was
  // last set to apart from the position (a comparison's): edits are told from it instead.
  size_t BeforeCommand(const HistoryValues& current, const HistoryValues* held = nullptr);
  // After a command: its values become the newest entry and the position, also when the user
  // had gone back (what lay after the position stays). Then the bound is applied.
  void Add(std::string name, HistoryValues values, HistoryClock::time_point time = HistoryClock::now());

  bool CanGoBack() const;
  bool CanGoForward() const;
  // Move the position one entry older or newer, or to `index`, and give the values to apply.
  // ListIndexError when there is no such entry; the position then stays.
  HistoryValues Back();
  HistoryValues Forward();
  HistoryValues Recall(size_t index);

  void Star(size_t index, bool starred);
  void Rename(size_t index, std::string name);

  // Counts the changes to entries already there (dropped, starred, renamed, all replaced by
  // Restore): while it stays the same, a list of the entries needs only the new ones added.
  size_t Reshapes() const { return reshapes_; }

  // The entries oldest first, as a file holds them, and the position among them.
  const std::vector<HistoryEntry>& OldestFirst() const { return entries_; }
  size_t StoredPosition() const { return position_; }
  // Takes the entries oldest first with the position among them (ignored when there are none);
  // then the bound is applied. ListIndexError for a position beyond the entries.
  void Restore(std::vector<HistoryEntry> oldestFirst, size_t position);
  void Clear();

  // What changed since the file was last written or read (MarkSaved), in order; when the
  // changes cannot be told (a Restore, nothing saved yet), the file must be written whole.
  const std::vector<HistoryChange>& Unsaved() const { return changes_; }
  bool NeedsRewrite() const { return rewrite_; }
  // The file holds the history now, with `journal` changes after its entries.
  void MarkSaved(size_t journal);
  // The file may not hold what it should (a save failed part-way): the next save writes it whole.
  void MarkUnsaved();
  size_t Journal() const { return journal_; }

 private:
  size_t Stored(size_t index) const;  // the stored place of listing index `index`
  HistoryValues MoveTo(size_t stored);
  void ApplyBound();
  void Note(HistoryChange::Kind kind, size_t number, HistoryEntry entry = {});
  // The run's start as an entry where it is due; whether one was added.
  bool TakeRunStart();

  std::vector<HistoryEntry> entries_;  // oldest first
  size_t position_ = 0;                // stored place; meaningless while empty
  size_t bound_;
  bool edited_ = false;
  std::optional<HistoryValues> runStart_;  // the run's start-up sound until its first command
  std::vector<HistoryChange> changes_;
  bool rewrite_ = true;
  size_t journal_ = 0;
  size_t reshapes_ = 0;
};

}  // namespace vexmora
