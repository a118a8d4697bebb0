#include "MovedEntries.h"

#include "IntegerText.h"
#include "MovedRows.h"
#include "ParameterTables.h"

namespace vexmora {

namespace {

bool NamesRow(const Table& InputGrid, int row, const std::string& function) {
  return row >= 1 && row <= InputGrid.RowCount() - 2 && CarriesValue(InputGrid, row) &&
         InputGrid.Cell(EditCol::Function, row) == function;
}

}  // namespace

void RenumberMovedEntries(Table& list, int numberCol, int functionCol, int valuesCol, const Table& InputGrid,
                          const Table& MovedGrid) {
  std::string leftOut;
  for (int e = 1; e <= list.RowCount() - 2;) {
    int32_t number = 0;
    const std::string function = list.Cell(functionCol, e);
    const bool moved = !list.Cell(valuesCol, e).empty() && TryReadInteger(list.Cell(numberCol, e), number) &&
                       RowNowOf(MovedGrid, number) != number;
    if (!moved || NamesRow(InputGrid, number, function)) {
      ++e;
      continue;
    }
    const int now = RowNowOf(MovedGrid, number);
    if (NamesRow(InputGrid, now, function)) {
      list.SetCell(numberCol, e, IntegerText(now));
      ++e;
      continue;
    }
    leftOut += (leftOut.empty() ? "" : ", ") + list.Cell(numberCol, e) + " (" + function + ")";
    list.DeleteRow(e);
  }
  if (!leftOut.empty()) throw LeftOutEntriesError(leftOut);
}

}  // namespace vexmora
