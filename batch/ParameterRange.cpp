/*
 * Reads a parameter's bounds from its definition row, limits values to them and words the error
 * for a value outside.
 */
#include "ParameterRange.h"

#include <algorithm>

#include "IntegerText.h"
#include "ParameterTables.h"

namespace vexmora {

int32_t ParameterRange::Nearest(int64_t v) const {
  // Applying `low` last settles an empty range: with low 5 and high 3, v is cut to at most 3, then
  // raised to 5.
  return static_cast<int32_t>(std::max<int64_t>(low, std::min<int64_t>(v, high)));
}

std::string ParameterRange::Text() const { return IntegerText(low) + "..." + IntegerText(high); }

ParameterRange ReadParameterRange(const Table& Datagrid, int p) {
  // Read first, so when both bounds are bad the error comes from "High".
  const int32_t high = ReadInteger(Datagrid.Cell(DefCol::High, p));
  return ParameterRange{ReadInteger(Datagrid.Cell(DefCol::Low, p)), high};
}

OutOfRangeError::OutOfRangeError(int entry, const std::string& name, const std::string& value,
                                 const ParameterRange& range, const std::string& outcome)
    : Error("Entry " + std::to_string(entry) + (name.empty() ? "" : " (" + name + ")") + ": '" + value +
            "' is outside " + range.Text() + (outcome.empty() ? "" : "; " + outcome)) {}

}  // namespace vexmora
