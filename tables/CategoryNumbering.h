#pragma once
// Category numbers for authoring the definition table: every run of rows coloured as a
// category heading counts once, at its last row, and every value row gets the number of
// runs that ended at or before it. The Random page's category boxes match these numbers.

#include <string>

#include "Table.h"

namespace vexmora {

// The "Add2" text that marks a category heading.
inline constexpr const char* kCategoryHeadingColour = "$00ADB3B4";

// Writes the number of each non-group row r of Datagrid into "Add3" of row r of SyxGrid.
void NumberCategories(const Table& Datagrid, Table& SyxGrid);

}  // namespace vexmora
