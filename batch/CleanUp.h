#pragma once
// The clean-up list: parameters collected from the edit table with the values to force.
// "CleanUp" writes every listed value into the edit table and sends it.

#include <functional>
#include <vector>

#include "BatchContext.h"
#include "Table.h"

namespace vexmora {

// The list's last row takes the edit table's row, then a blank row follows.
void AddToCleanUp(Table& cleangrid, const Table& InputGrid, int paramRow);

// Takes the entries of `rows` out of the list; the header row, the blank last row and rows
// outside the list are not entries and stay.
void RemoveFromCleanUp(Table& cleangrid, std::vector<int> rows);

// The check on every key release; "Selected" says what the value means. A value outside the
// parameter's range is refused: "Inp" goes back to `accepted` (the entry's last value, or
// the reset value when that is not in the range either) and OutOfRangeError says why. An
// accepted value becomes the new `accepted`. An empty or non-numeric "Inp" resets without a
// message to 0, or to the range's end nearer to 0; other conversion errors give "0".
void CheckCleanUpEntry(Table& cleangrid, const Table& Datagrid, const Table& OptGrid, int row, std::string& accepted);

// Checks every entry from row 1 to the second-to-last first: a bad one (ConversionError, or
// OutOfRangeError for a value outside its range) leaves everything unchanged, unsent and
// without a snapshot. Then snapshot, "Cleaning...", every entry in order, "Ready".
void RunCleanUp(BatchContext& c, Table& cleangrid, const std::function<void()>& takeSnapshot);

}  // namespace vexmora
