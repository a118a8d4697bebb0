#pragma once
// The tables read from the data folder at start-up. Each file is checked before it loads:
// one that is not text, or does not begin as its table must, is reported with its line and
// loads nothing, so that a bad file costs one error box rather than one for every step after.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

#include "Table.h"

namespace vexmora {

// Data2.dat: text, the definition table's header on line 1, and a row of type "opt" or "scl".
void LoadDefinitionTable(Table& Datagrid, const std::filesystem::path& path);
// Data1.dat: text.
void LoadOptionLists(Table& OptGrid, const std::filesystem::path& path);
// All.rnd: text, and the random list's header on line 1.
void LoadFullRandomList(Table& RndGrid, const std::filesystem::path& path);
// Any table file with a header: text, and `header` on line 1.
void LoadHeadedTable(Table& table, const std::filesystem::path& path, std::span<const char* const> header);
// The checks of LoadHeadedTable on text already read from `path`, loading nothing.
void CheckHeadedText(std::string_view text, const std::filesystem::path& path, std::span<const char* const> header);

// Where a table was loaded from, so that an error in one of its cells can name the file.
struct TableSource {
  const Table& table;
  std::filesystem::path path;
  std::span<const char* const> header;  // the names of the columns, if the file has them
};

// Runs `work`; a cell of a source's table that is not a number is reported as a
// DataFileError with the file, the line and the column.
void RunNamingCells(std::initializer_list<TableSource> sources, const std::function<void()>& work);

}  // namespace vexmora
