#include "GroupNavigation.h"

namespace vexmora {

int FindGroupRow(const Table& table, int col, const std::string& text) {
  int found = -1;
  for (int i = 0; i <= table.RowCount(); ++i)
    if (table.Cell(col, i) == text) found = i;
  return found;
}

}  // namespace vexmora
