/*
 * Maps row numbers both ways between the present table and its previous shape by scanning the
 * loaded list from row 1, where the first usable match decides. A row without an entry maps to
 * itself, so a table holding the header alone leaves the numbers as they are. FormerLineRows
 * applies FormerRowOf to a whole set of rows.
 */
#include "MovedRows.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "IntegerText.h"
#include "StartupFiles.h"

namespace vexmora {

Table LoadMovedRows(const std::filesystem::path& path) {
  Table MovedGrid(MovedCol::Count, 1);
  std::error_code ec;
  // A link that leads nowhere is there, and its reading says why it cannot be read.
  if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
    for (int c = 0; c < MovedCol::Count; ++c) MovedGrid.SetCell(c, 0, kMovedRowsHeader[static_cast<size_t>(c)]);
    return MovedGrid;
  }
  LoadHeadedTable(MovedGrid, path, kMovedRowsHeader);
  return MovedGrid;
}

int FormerRowOf(const Table& MovedGrid, int row) {
  const std::string now = IntegerText(row);
  for (int i = 1; i <= MovedGrid.LastRow(); ++i) {
    if (MovedGrid.Cell(MovedCol::Nr, i) != now) continue;
    int32_t former = 0;
    return TryReadInteger(MovedGrid.Cell(MovedCol::Former, i), former) && former > 0 ? former : 0;
  }
  return row;
}

int RowNowOf(const Table& MovedGrid, int former) {
  // The former row read as a number, as FormerRowOf reads it: "0944" is row 944 both ways.
  for (int i = 1; i <= MovedGrid.LastRow(); ++i) {
    int32_t then = 0, row = 0;
    // An entry with an unreadable number in either column is passed over and the search goes on.
    if (TryReadInteger(MovedGrid.Cell(MovedCol::Former, i), then) && then == former &&
        TryReadInteger(MovedGrid.Cell(MovedCol::Nr, i), row))
      return row;
  }
  return former;
}

// Pairs each row with its former row, drops those whose former row is 0, and sorts by the former
// one. If rows 5, 6 and 7 were formerly 9, none and 3, the result is 7, 5.
std::vector<int> FormerLineRows(const Table& MovedGrid, const std::vector<int>& rows) {
  std::vector<std::pair<int, int>> byFormer;
  for (int r : rows)
    if (const int former = FormerRowOf(MovedGrid, r); former > 0) byFormer.emplace_back(former, r);
  std::stable_sort(byFormer.begin(), byFormer.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> lineRows;
  for (const auto& [former, r] : byFormer) lineRows.push_back(r);
  return lineRows;
}

}  // namespace vexmora
