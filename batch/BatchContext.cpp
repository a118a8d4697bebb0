/*
 * Writes the "Selected" text of a changed parameter row, testing for an option row before a scalar
 * one, then sends the value.
 */
#include "BatchContext.h"

#include "ParameterTables.h"

namespace vexmora {

void SelectAndSend(BatchContext& c, int p, int32_t v, const std::string& scalarText) {
  ProgramModel& m = c.model;
  if (IsOptionRow(m.Datagrid, p))
    m.InputGrid.SetCell(EditCol::Selected, p, OptionName(m.Datagrid, m.OptGrid, p, v));
  else if (IsScalarRow(m.Datagrid, p))
    m.InputGrid.SetCell(EditCol::Selected, p, scalarText);
  SendValue(m, p, v);
}

}  // namespace vexmora
