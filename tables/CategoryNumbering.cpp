#include "CategoryNumbering.h"

#include "IntegerText.h"
#include "ParameterTables.h"

namespace vexmora {

void NumberCategories(const Table& Datagrid, Table& SyxGrid) {
  int n = 0;
  for (int r = 1; r <= Datagrid.LastRow(); ++r) {
    // A row after the last reads as empty, so a run at the end still counts.
    if (Datagrid.Cell(DefCol::Add2, r) == kCategoryHeadingColour &&
        Datagrid.Cell(DefCol::Add2, r + 1) != kCategoryHeadingColour)
      ++n;
    if (!IsGroupRow(Datagrid, r)) SyxGrid.SetCell(DefCol::Add3, r, IntegerText(n));
  }
}

}  // namespace vexmora
