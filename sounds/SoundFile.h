#pragma once
// The sound file: "***VexmoraFile***", then the "Input" text of every row that carries a
// value, in row order, then the category and the description; CR LF after each line.
// Applying a sound writes every value into the edit table and the random list and sends it.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SysExSender.h"
#include "Table.h"

namespace vexmora {

inline constexpr const char* kSoundFileMark = "***VexmoraFile***";

std::vector<std::string> SoundFileLines(const Table& edit, const std::string& category,
                                        const std::string& description);
// The lines with CR LF after each, the last included.
std::string SoundFileBytes(const std::vector<std::string>& lines);
// The lines of a file, split as table files are (CR, LF or CR LF; a NUL ends the text).
// FileOpenError when it cannot be read.
std::vector<std::string> ReadSoundLines(const std::filesystem::path& path);

// Where applying a sound writes and sends.
struct SoundTarget {
  const Table& defs;
  const Table& options;
  Table& edit;
  Table& randomList;
  SysExSender& out;
  std::string& lastValueCode;
  std::function<void(const std::string&)> setCaption;
  std::function<void(const std::string&)> setCategory;
  std::function<void(const std::string&)> setDescription;
};

// Line 0 is never read; line i goes to the i-th row that carries a value. A missing line
// throws ListIndexError(its number), a value that is not a number ConversionError; what was
// written and sent before stays.
void ApplySoundLines(const std::vector<std::string>& lines, SoundTarget& target);

}  // namespace vexmora
