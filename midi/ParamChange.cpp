/*
 * Turns a definition row's two hex address cells and a hex value code into three words, builds the
 * parameter change from them, and sends it.
 */
#include "ParamChange.h"

#include "IntegerText.h"
#include "MidiErrors.h"
#include "ParameterTables.h"
#include "SysExBytes.h"

namespace vexmora {

void SendParamChange(const Table& defs, int row, const std::string& valueCode, SysExSender& out) {
  const uint32_t a = static_cast<uint32_t>(ReadHexCell(defs.Cell(DefCol::Address1, row)));
  const uint32_t b = static_cast<uint32_t>(ReadHexCell(defs.Cell(DefCol::Address2, row)));
  const uint32_t v = static_cast<uint32_t>(ReadHexCell(valueCode));
  const ParamChangeBytes bytes = BuildParamChange(a, b, v);
  // Tested before sending: a word such as 0080h throws and nothing reaches the output.
  if (!DataBytesValid(bytes))
    throw DataByteError(row, defs.Cell(DefCol::Name, row), defs.Cell(DefCol::Address1, row),
                        defs.Cell(DefCol::Address2, row), valueCode);
  out.SendSysEx(bytes.data(), bytes.size());
}

}  // namespace vexmora
