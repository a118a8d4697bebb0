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

// Saves through a temporary file, so a failed save leaves the old file whole.
void SaveTableFile(const Table& table, const std::filesystem::path& path);

// FileOpenError("Cannot open file <path>") leaves the table unchanged.
void LoadTableFile(Table& table, const std::filesystem::path& path);

}  // namespace vexmora
