#include "BatchContext.h"

#include "ParamChange.h"
#include "ParameterTables.h"
#include "ValueCodes.h"

namespace vexmora {

void SelectAndSend(BatchContext& c, int p, int32_t v, const std::string& scalarText) {
  if (IsOptionRow(c.defs, p)) {
    c.edit.SetCell(EditCol::Selected, p, OptionName(c.defs, c.options, p, v));
    c.lastValueCode = EncodeOption(v);
  } else if (IsScalarRow(c.defs, p)) {
    c.edit.SetCell(EditCol::Selected, p, scalarText);
    c.lastValueCode = EncodeScalar(v);
  } else {
    return;
  }
  SendParamChange(c.defs, p, c.lastValueCode, c.out);
}

}  // namespace vexmora
