#pragma once
// The history file, kept beside the sounds (mySounds/History.vxh). Lines end with CR LF and
// every field is followed by TAB, as in the table files; in names and values "\" is written
// "\\", TAB "\t", CR "\r", LF "\n" and NUL "\0".
//   ***VexmoraHistory***
//   2 TAB <entries> TAB <values a sound> TAB <position> TAB     (format 2; position 0 = oldest)
//   per entry, oldest first:
//     <milliseconds since 1970> TAB <1 starred, 0 not> TAB <name> TAB
//     <value> TAB <value> TAB ...                               (one per value row, in row order)
//   ***End***
//   the journal: the changes since, appended as they come, so that a save does not grow with
//   the history (the file is written whole again once the journal is longer than the entries):
//     + TAB <milliseconds> TAB <star> TAB <name> TAB, then its values' line   an entry added
//     - TAB <count> TAB                 the oldest <count> entries neither starred nor at the position dropped
//     @ TAB <place> TAB                 the position moved (0 = oldest)
//     * TAB <place> TAB <star> TAB      an entry starred or not
//     = TAB <place> TAB <name> TAB      an entry renamed
// Format 1 is format 2 without a journal; it is read, and written again as format 2.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Errors.h"
#include "SoundHistory.h"

namespace vexmora {

inline constexpr const char* kHistoryFileMark = "***VexmoraHistory***";
inline constexpr const char* kHistoryFileEnd = "***End***";
inline constexpr const char* kHistoryFileName = "History.vxh";

std::string HistoryFileBytes(const SoundHistory& history);

// What a file holds, as SoundHistory::Restore takes it.
struct StoredHistory {
  std::vector<HistoryEntry> oldestFirst;
  size_t position = 0;
  size_t journal = 0;           // the changes after the entries
  bool withoutJournal = false;  // format 1, which the next save writes again whole
};

// Reads file text and checks all of it before anything is taken: DataFileError, naming `file`
// and the line counted from 1, for the first thing wrong, sounds of another number of values
// than `valueCount` among them.
StoredHistory ReadHistoryText(std::string_view text, size_t valueCount, const std::string& file);

// The journal's lines of `changes`.
std::string HistoryJournalBytes(const std::vector<HistoryChange>& changes);

// Saves what changed since the last save or load: appended to the file's journal, or the whole
// file through a temporary file where the history cannot say what changed, the file is gone or
// the journal grew longer than the entries. A failed save leaves the file as it was and the
// next one writes it whole.
void SaveSoundHistory(SoundHistory& history, const std::filesystem::path& path);

// A history file that could not be loaded. The file has been set aside, and the history
// starts empty.
class HistoryFileError : public FileError {
 public:
  HistoryFileError(const std::string& problem, const std::filesystem::path& setAside);
  // Where the file now is; empty when it could not be moved.
  const std::filesystem::path& setAside() const { return setAside_; }

 private:
  std::filesystem::path setAside_;
};

// Loads the file into `history`, keeping its bound. No file is an empty history. A file that
// cannot be read or does not check (ReadHistoryText) is never taken in part: it is renamed to
// the first free name of "<name>.bad", "<name>.bad2", ..., the history is emptied, and
// HistoryFileError says what was wrong and where the file went.
void LoadSoundHistory(SoundHistory& history, const std::filesystem::path& path, size_t valueCount);
// The same in two steps, for a caller that looks at the file before the bound cuts it: reads
// it (an empty one where there is none) or sets it aside and throws HistoryFileError; then
// Take gives it to `history`, which then counts as saved unless the bound dropped entries.
StoredHistory ReadSoundHistory(const std::filesystem::path& path, size_t valueCount);
void TakeStoredHistory(SoundHistory& history, StoredHistory stored);

}  // namespace vexmora
