#pragma once
// The table file: each row a line, each cell its text followed by TAB, each line ended by
// CR LF. No header, count or escaping; bytes are stored exactly as the cells hold them.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Table.h"

namespace vexmora {

// The bytes of a whole table in the file format.
std::string TableFileBytes(const Table& table);

// Splits text into lines: CR, LF or CR LF end a line, the first NUL ends the text, and a
// line end at the very end does not start another line.
std::vector<std::string_view> SplitTextLines(std::string_view text);

// Writes file text into a table from row 0, column 0, growing it one row or column at a
// time as needed; it never shrinks, and cells the text does not reach keep their text.
void ReadTableFileText(Table& table, std::string_view text);

// The most a table file holds: the program's tables have some 1000 lines and 20000 cells with
// text; a file beyond these is some other file, refused before it fills a table.
inline constexpr size_t kMaxTableRows = 65536;
inline constexpr size_t kMaxTableCells = size_t{1} << 20;

// DataFileError naming the file and the line where the text holds more lines or cells with
// text than the limits above.
void CheckTableShape(std::string_view text, const std::filesystem::path& path);

// Saves through a temporary file, so a failed save leaves the old file whole.
void SaveTableFile(const Table& table, const std::filesystem::path& path);

// FileOpenError ("Cannot open file <path>: <why>") or a table too large for CheckTableShape
// leaves the table unchanged.
void LoadTableFile(Table& table, const std::filesystem::path& path);

}  // namespace vexmora
