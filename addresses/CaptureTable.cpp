/*
 * Changes the rows of a capture table and renumbers column Nr. after each change, so a row's Nr.
 * equals its index. Insert and delete also work out where the caller's selection has gone.
 */
#include "CaptureTable.h"

#include <algorithm>

#include "IntegerText.h"
#include "ParameterTables.h"

namespace vexmora {

void RenumberCaptureRows(Table& SyxGrid) {
  for (int k = 1; k <= SyxGrid.LastRow(); ++k) SyxGrid.SetCell(DefCol::Nr, k, IntegerText(k));
}

int AppendCaptureRow(Table& SyxGrid) {
  SyxGrid.AppendRow();
  RenumberCaptureRows(SyxGrid);
  return SyxGrid.LastRow();
}

int InsertCaptureRow(Table& SyxGrid, int at, int selected) {
  SyxGrid.InsertRow(at);
  RenumberCaptureRows(SyxGrid);
  // With row 5 selected, an insert at 5 or above it gives 6, one at 6 leaves 5.
  return selected >= 1 && at <= selected ? selected + 1 : selected;
}

int DeleteCaptureRow(Table& SyxGrid, int at, int top, int selected) {
  if (at < top || at < 1 || SyxGrid.RowCount() <= 2 || at > SyxGrid.LastRow()) return selected;
  SyxGrid.DeleteRow(at);
  RenumberCaptureRows(SyxGrid);
  // With row 5 selected, deleting row 3 gives 4; deleting row 5 keeps 5, now the row that moved
  // up, unless it was the last.
  if (selected > at) return selected - 1;
  return selected >= 1 ? std::min(selected, SyxGrid.LastRow()) : selected;
}

}  // namespace vexmora
