#pragma once
// The clean-up list: parameters collected from the edit table with the values to force.
// "CleanUp" writes every listed value into the edit table and sends it.

#include <functional>

#include "BatchContext.h"
#include "Table.h"

namespace vexmora {

// The list's last row takes the edit table's row, then a blank row follows.
void AddToCleanUp(Table& clean, const Table& edit, int paramRow);

// The check on every key release: a value outside the parameter's range becomes "0", and
// "Selected" says what the value means. Conversion errors give "0" without a message.
void CheckCleanUpEntry(Table& clean, const Table& defs, const Table& options, int row);

// Snapshot, "Cleaning...", every entry from row 1 to the second-to-last in order, "Ready".
void RunCleanUp(BatchContext& c, Table& clean, const std::function<void()>& takeSnapshot);

}  // namespace vexmora
