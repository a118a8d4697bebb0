#include "MovedEntries.h"

#include <algorithm>
#include <map>
#include <set>

#include "IntegerText.h"
#include "MovedRows.h"
#include "ParameterTables.h"

namespace vexmora {

namespace {

bool NamesRow(const Table& InputGrid, int row, const std::string& function) {
  return row >= 1 && row <= InputGrid.RowCount() - 2 && CarriesValue(InputGrid, row) &&
         InputGrid.Cell(EditCol::Function, row) == function;
}

int NumberOf(const Table& list, const ListColumns& cols, int e) {
  int32_t number = 0;
  return TryReadInteger(list.Cell(cols.number, e), number) ? number : 0;
}

// The largest row that had another number in the previous shape.
int LastFormerRow(const Table& MovedGrid) {
  int last = 0;
  for (int i = 1; i <= MovedGrid.LastRow(); ++i) {
    int32_t former = 0;
    if (TryReadInteger(MovedGrid.Cell(MovedCol::Former, i), former)) last = std::max<int>(last, former);
  }
  return last;
}

// One row per table row: each entry's "Number" its row, or the row now of its row, up to the
// last former row at least.
bool FollowsTableRows(const Table& list, const ListColumns& cols, const Table& MovedGrid) {
  const int entries = list.RowCount() - 2;
  if (entries < LastFormerRow(MovedGrid) || entries < 1) return false;
  for (int e = 1; e <= entries; ++e) {
    if (list.Cell(cols.number, e).empty()) continue;
    const int number = NumberOf(list, cols, e);
    if (number != e && number != RowNowOf(MovedGrid, e)) return false;
  }
  return true;
}

void CopyRow(const Table& from, int fromRow, Table& to, int toRow) {
  for (int c = 0; c < from.ColCount() && c < to.ColCount(); ++c) to.SetCell(c, toRow, from.Cell(c, fromRow));
}

// Row `r` of the table now as a fresh list row: as All.rnd and "Add To" make it.
void FreshRow(Table& list, const ListColumns& cols, int row, const Table& InputGrid, int r) {
  list.SetCell(cols.number, row, IntegerText(r));
  list.SetCell(cols.function, row, InputGrid.Cell(EditCol::Function, r));
  list.SetCell(cols.values, row, InputGrid.Cell(EditCol::Values, r));
  if (cols.inp >= 0) list.SetCell(cols.inp, row, InputGrid.Cell(EditCol::Input, r));
  if (cols.selected >= 0) list.SetCell(cols.selected, row, InputGrid.Cell(EditCol::Selected, r));
  if (cols.off >= 0 && !InputGrid.Cell(EditCol::Values, r).empty()) list.SetCell(cols.off, row, "F");
}

void AddLeftOut(std::string& leftOut, const Table& list, const ListColumns& cols, int e) {
  leftOut += (leftOut.empty() ? "" : ", ") + list.Cell(cols.number, e) + " (" + list.Cell(cols.function, e) + ")";
}

// Where an entry of a former row's number goes: 0 where it stays, -1 where it is left out,
// else its row now. `number` is the row it names; `then` the row the entry had in the file
// (its number in a list of chosen entries, its row in a list that follows the table).
int Destination(const Table& list, const ListColumns& cols, int e, int then, const Table& InputGrid,
                const Table& MovedGrid) {
  const std::string& function = list.Cell(cols.function, e);
  const int now = RowNowOf(MovedGrid, then);
  if (list.Cell(cols.values, e).empty() || now == then) return 0;
  if (NumberOf(list, cols, e) == then && NamesRow(InputGrid, then, function)) return 0;
  return NamesRow(InputGrid, now, function) ? now : -1;
}

void MoveInTableRows(Table& list, const ListColumns& cols, const Table& InputGrid, const Table& MovedGrid,
                     std::string& leftOut) {
  const int entries = list.RowCount() - 2;
  std::map<int, int> movedTo;  // row now -> the list row whose entry goes there
  std::set<int> vacated;
  for (int e = 1; e <= entries; ++e) {
    const int to = Destination(list, cols, e, e, InputGrid, MovedGrid);
    if (to == 0) continue;
    vacated.insert(e);
    if (to > 0)
      movedTo[to] = e;
    else
      AddLeftOut(leftOut, list, cols, e);
  }
  if (vacated.empty()) return;

  const int tableRows = InputGrid.RowCount() - 2;
  Table moved(list.ColCount(), 1);
  CopyRow(list, 0, moved, 0);
  for (int r = 1; r <= std::max(tableRows, entries); ++r) {
    moved.AppendRow();
    if (const auto from = movedTo.find(r); from != movedTo.end()) {
      CopyRow(list, from->second, moved, r);
      moved.SetCell(cols.number, r, IntegerText(r));
    } else if (r <= entries && !vacated.contains(r)) {
      CopyRow(list, r, moved, r);
    } else if (r <= tableRows) {
      FreshRow(moved, cols, r, InputGrid, r);
    }
  }
  moved.AppendRow();
  list = moved;
}

void MoveChosenEntries(Table& list, const ListColumns& cols, const Table& InputGrid, const Table& MovedGrid,
                       std::string& leftOut) {
  std::map<int, int> movedTo;  // row now -> the list row of the entry moved there
  for (int e = 1; e <= list.RowCount() - 2;) {
    const int to = Destination(list, cols, e, NumberOf(list, cols, e), InputGrid, MovedGrid);
    if (to < 0) {
      AddLeftOut(leftOut, list, cols, e);
      list.DeleteRow(e);  // only rows after those in movedTo shift
      continue;
    }
    if (to > 0) {
      list.SetCell(cols.number, e, IntegerText(to));
      movedTo[to] = e;
    }
    ++e;
  }
  // The entry moved from its former number is the file's own; one of the same row now beside
  // it (an earlier release kept both) goes, so that no row is drawn or set twice.
  for (int e = list.RowCount() - 2; e >= 1; --e) {
    const auto moved = movedTo.find(NumberOf(list, cols, e));
    if (moved != movedTo.end() && moved->second != e && NamesRow(InputGrid, moved->first, list.Cell(cols.function, e)))
      list.DeleteRow(e);
  }
}

}  // namespace

void MoveEntriesOfMovedRows(Table& list, const ListColumns& cols, const Table& InputGrid, const Table& MovedGrid) {
  std::string leftOut;
  if (FollowsTableRows(list, cols, MovedGrid))
    MoveInTableRows(list, cols, InputGrid, MovedGrid, leftOut);
  else
    MoveChosenEntries(list, cols, InputGrid, MovedGrid, leftOut);
  if (!leftOut.empty()) throw LeftOutEntriesError(leftOut);
}

}  // namespace vexmora
