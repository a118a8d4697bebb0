/*
 * Reads the edit table's sound as texts and puts a kept one back, sending only what differs.
 * Values pair with rows by their order in SoundLineRows, so both sides must have the same count.
 */
#include "RecallRows.h"

#include <map>

#include "IntegerText.h"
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

std::vector<int> PutSound(ProgramModel& model, const HistoryValues& values) {
  const std::vector<int> rows = SoundLineRows(model.InputGrid);
  std::map<int, size_t> line;
  for (size_t k = 0; k < rows.size(); ++k) line[rows[k]] = k;
  // Compared before the table is touched: a wrong count throws with nothing shown or sent, and the
  // differences are still there to be found.
  const std::vector<int> changed = RowsToSend(values, model.InputGrid);
  for (int r : changed) {
    const std::string& value = values[line.at(r)];
    ShowRowValue(model, r, value);
    int32_t number = 0;
    if (TryReadInteger(value, number)) SendValue(model, r, number);
  }
  return changed;
}

}  // namespace vexmora
