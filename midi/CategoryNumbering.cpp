#include "CategoryNumbering.h"

#include "IntegerText.h"
#include "ParameterTables.h"

namespace vexmora {

void NumberCategories(const Table& defs, Table& target) {
  int n = 0;
  for (int r = 1; r <= defs.LastRow(); ++r) {
    // A row after the last reads as empty, so a run at the end still counts.
    if (defs.Cell(DefCol::Add2, r) == kCategoryHeadingColour && defs.Cell(DefCol::Add2, r + 1) != kCategoryHeadingColour)
      ++n;
    if (!IsGroupRow(defs, r)) target.SetCell(DefCol::Add3, r, IntegerText(n));
  }
}

}  // namespace vexmora
