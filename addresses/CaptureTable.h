#pragma once
// The capture table's row commands: rows added, inserted and deleted, and the rows numbered
// again after each. Each says where the table's selected row moves, so that the selection
// stays on the same data.

#include "Table.h"

namespace vexmora {

// Column "Nr." of rows 1 to the last holds the row's number.
void RenumberCaptureRows(Table& SyxGrid);

// Appends an empty row; returns it, the row the next capture writes into.
int AppendCaptureRow(Table& SyxGrid);

// Inserts an empty row at `at` (appended when `at` lies beyond the last row). Returns the
// row that the selected row `selected` (below 1: none) is on now.
int InsertCaptureRow(Table& SyxGrid, int at, int selected);

// Deletes row `at` if it lies at or below the top visible row `top`, is no header and the table
// has more than two rows. Returns the row that `selected` is on now, the last row if its own
// was the last and is gone.
int DeleteCaptureRow(Table& SyxGrid, int at, int top, int selected);

}  // namespace vexmora
