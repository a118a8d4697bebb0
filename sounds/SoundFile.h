#pragma once
// The sound file: "***VexmoraFile***", then the "Input" text of every row that carries a
// value, in row order, then the category and the description; CR LF after each line.
// Applying a sound writes every value into the edit table and the random list and sends it.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Errors.h"
#include "ProgramModel.h"
#include "Table.h"

namespace vexmora {

inline constexpr const char* kSoundFileMark = "***VexmoraFile***";

std::vector<std::string> SoundFileLines(const Table& InputGrid, const std::string& category,
                                        const std::string& description);
// The lines with CR LF after each, the last included.
std::string SoundFileBytes(const std::vector<std::string>& lines);
// The lines of a file, split as table files are (CR, LF or CR LF; a NUL ends the text).
// FileOpenError when it cannot be read.
std::vector<std::string> ReadSoundLines(const std::filesystem::path& path);
// The same, but only the first `count` lines: reading stops there, so what follows them,
// however large, is never read.
std::vector<std::string> ReadSoundLines(const std::filesystem::path& path, size_t count);

// The rows that take a line each, in file order: the edit table's parameter rows that carry
// a value, the blank last row left out. Row k of this list takes line k + 1.
std::vector<int> SoundLineRows(const Table& InputGrid);

// The lines a load takes with this edit table: line 0, one for each row that carries a
// value, the category and the description.
size_t SoundFileLineCount(const Table& InputGrid);

// A value line that does not fit its parameter row, named by its line number (the first line
// of the file is line 0) and the row's name.
class SoundLineError : public Error {
 public:
  SoundLineError(size_t line, const std::string& parameter, const std::string& problem)
      : Error("Line " + std::to_string(line) + " (" + parameter + "): " + problem) {}
};

// Checks every value line before a load applies any: each row that carries a value has its
// line, and on "opt" and "scl" rows it is integer text within the row's Low..High. Throws
// SoundLineError for the first line that is not, ConversionError for a Low or High cell that
// is not integer text. Line 0 and the category and description lines are not looked at.
void CheckSoundLines(const std::vector<std::string>& lines, const Table& Datagrid, const Table& InputGrid);
// The same over the rows `rows` in file order, line k + 1 for rows[k]: for a file of another
// shape of the table.
void CheckSoundLines(const std::vector<std::string>& lines, const Table& Datagrid, const std::vector<int>& rows);

// Where applying a sound writes and sends.
struct SoundTarget {
  ProgramModel& model;
  std::function<void(const std::string&)> setStatus;
  std::function<void(const std::string&)> setCategory;
  std::function<void(const std::string&)> setDescription;
};

// Checks the lines first (CheckSoundLines): a sound that does not fit changes and sends
// nothing. Then line i goes to the i-th row that carries a value; line 0 is never read. A
// missing category or description line throws ListIndexError(its number) after the values
// have been written and sent. With the model's SendAsOneDump the sound leaves as one program
// dump once the tables hold it (SendSoundAsDump).
void ApplySoundLines(const std::vector<std::string>& lines, SoundTarget& target);
// The same, but nothing is sent: for a sound the instrument holds already.
void ShowSoundLines(const std::vector<std::string>& lines, SoundTarget& target);
// One value of row `r` as a load writes it, sending nothing: the edit table's "Input" and
// "Selected" (an option's name on "opt" rows) and the random list's "Inp". `value` is
// integer text on "opt" and "scl" rows.
void ShowRowValue(ProgramModel& model, int r, const std::string& value);

}  // namespace vexmora
