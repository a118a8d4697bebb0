#pragma once
// The definition rows a parameter change is for: those whose columns "1" and "2" hold its address.

#include <cstdint>
#include <vector>

#include "Table.h"

namespace vexmora {

// The rows of `Datagrid` whose address is the one of a parameter change (on whatever channel it
// went), in table order; none for any other message. A table may give two rows one address.
std::vector<int> RowsOfMessage(const Table& Datagrid, const std::vector<uint8_t>& message);

}  // namespace vexmora
