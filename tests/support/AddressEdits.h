#pragma once
// Changes to the addresses of a definition table, for stand-ins that answer to other addresses.

#include <string>

#include "ParameterTables.h"
#include "Table.h"

namespace vexmora::test {

// Rows a and b trade their columns "1" and "2".
inline void SwapAddresses(Table& table, int a, int b) {
  for (int col : {DefCol::Address1, DefCol::Address2}) {
    const std::string kept = table.Cell(col, a);
    table.SetCell(col, a, table.Cell(col, b));
    table.SetCell(col, b, kept);
  }
}

inline void Readdress(Table& table, int row, const std::string& id, const std::string& sub) {
  table.SetCell(DefCol::Address1, row, id);
  table.SetCell(DefCol::Address2, row, sub);
}

}  // namespace vexmora::test
