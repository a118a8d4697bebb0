#include "RecallRows.h"

#include "ParameterTables.h"
#include "SoundFile.h"

namespace vexmora {

HistoryValues SoundValues(const Table& InputGrid) {
  HistoryValues values;
  for (int r : SoundLineRows(InputGrid)) values.push_back(InputGrid.Cell(EditCol::Input, r));
  return values;
}

std::vector<int> RowsToSend(const HistoryValues& recalled, const Table& InputGrid) {
  const std::vector<int> rows = SoundLineRows(InputGrid);
  if (rows.size() != recalled.size()) throw HistoryShapeError(recalled.size(), rows.size());
  std::vector<int> differing;
  for (size_t i = 0; i < rows.size(); ++i)
    if (InputGrid.Cell(EditCol::Input, rows[i]) != recalled[i]) differing.push_back(rows[i]);
  return differing;
}

}  // namespace vexmora
