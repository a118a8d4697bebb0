#pragma once
// The history file, kept beside the sounds (mySounds/History.vxh). Lines end with CR LF and
// every field is followed by TAB, as in the table files; in names and values "\" is written
// "\\", TAB "\t", CR "\r", LF "\n" and NUL "\0".
//   ***VexmoraHistory***
//   1 TAB <entries> TAB <values a sound> TAB <position> TAB     (format 1; position 0 = oldest)
//   per entry, oldest first:
//     <milliseconds since 1970> TAB <1 starred, 0 not> TAB <name> TAB
//     <value> TAB <value> TAB ...                               (one per value row, in row order)
//   ***End***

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
};

// Reads file text and checks all of it before anything is taken: DataFileError, naming `file`
// and the line counted from 1, for the first thing wrong, sounds of another number of values
// than `valueCount` among them.
StoredHistory ReadHistoryText(std::string_view text, size_t valueCount, const std::string& file);

// Saves through a temporary file, so a failed save leaves the old file whole.
void SaveSoundHistory(const SoundHistory& history, const std::filesystem::path& path);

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

}  // namespace vexmora
