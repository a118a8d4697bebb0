/*
 * Turns one table row and a value code into a parameter change and hands it to the sender, with
 * every conversion and check ahead of the send.
 */
#include "ParamChange.h"

#include "IntegerText.h"
#include "MessageErrors.h"
#include "ParameterTables.h"
#include "SysExBytes.h"

namespace vexmora {

void SendParamChange(const Table& Datagrid, int row, const std::string& valueCode, int channel, SysExSender& out) {
  const uint32_t a = static_cast<uint32_t>(ReadHexCell(Datagrid.Cell(DefCol::Address1, row)));
  const uint32_t b = static_cast<uint32_t>(ReadHexCell(Datagrid.Cell(DefCol::Address2, row)));
  const uint32_t v = static_cast<uint32_t>(ReadHexCell(valueCode));
  const ParamChangeBytes bytes = BuildParamChange(a, b, v, channel);
  // The check needs the finished message, and throwing here leaves the sender untouched.
  if (!DataBytesValid(bytes))
    throw DataByteError(row, Datagrid.Cell(DefCol::Name, row), Datagrid.Cell(DefCol::Address1, row),
                        Datagrid.Cell(DefCol::Address2, row), valueCode);
  out.SendSysEx(bytes.data(), bytes.size());
}

}  // namespace vexmora
