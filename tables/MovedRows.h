#pragma once
// The rows that moved or are new since the definition table's previous shape, as the data
// folder's Moved.dat lists them: "Nr." the row now, "Name" its name, "Former" the row it had
// then, empty for a row the previous table did not have. Every row it does not list kept its
// number. Sound files and lists saved with the previous table are read through it.

#include <array>
#include <filesystem>
#include <vector>

#include "Table.h"

namespace vexmora {

struct MovedCol {
  enum : int { Nr, Name, Former, Count };
};

// The moved-rows table's header row, the first line of its file.
inline constexpr std::array<const char*, MovedCol::Count> kMovedRowsHeader = {"Nr.", "Name", "Former"};

// Moved.dat; a folder without it has had no other shape: the table holds the header alone.
// Throws as LoadHeadedTable does for a file that is there but is no such table.
Table LoadMovedRows(const std::filesystem::path& path);

// The row that `row` had in the previous shape: its "Former", 0 for a row listed as new
// (an empty or unreadable "Former"), `row` itself where it is not listed.
int FormerRowOf(const Table& MovedGrid, int row);

// The row now of row `former` of the previous shape: the row listed with it as "Former",
// else `former` itself.
int RowNowOf(const Table& MovedGrid, int former);

// The rows that took a line of a sound file in the previous shape, as the rows they are now,
// in that file's order: `rows` (the value rows now) without the new ones, ordered by their
// former rows. Line k + 1 of such a file holds the value of row k of the result.
std::vector<int> FormerLineRows(const Table& MovedGrid, const std::vector<int>& rows);

}  // namespace vexmora
