#pragma once
// A small definition table for tests of what refers to rows by address: a heading, then
// parameter rows with the names and addresses given (row r + 1 for entry r), and a parameter
// change to any address.

#include <string>
#include <tuple>
#include <vector>

#include "ParameterTables.h"
#include "SysExBytes.h"
#include "Table.h"

namespace vexmora::test {

// Each entry: name, column "1", column "2".
inline Table AddressedRows(const std::vector<std::tuple<std::string, std::string, std::string>>& rows) {
  Table Datagrid = NewDefinitionTable();
  Datagrid.SetRowCount(static_cast<int>(rows.size()) + 2);
  Datagrid.SetCell(DefCol::Name, 1, "Heading");
  Datagrid.SetCell(DefCol::Add1, 1, kGroupMark);
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 2;
    Datagrid.SetCell(DefCol::Nr, r, std::to_string(r));
    Datagrid.SetCell(DefCol::Name, r, std::get<0>(rows[i]));
    Datagrid.SetCell(DefCol::Type, r, kTypeScalar);
    Datagrid.SetCell(DefCol::Address1, r, std::get<1>(rows[i]));
    Datagrid.SetCell(DefCol::Address2, r, std::get<2>(rows[i]));
  }
  return Datagrid;
}

inline std::vector<uint8_t> ChangeAt(uint32_t a, uint32_t b, uint32_t value = 0, int channel = kFirstChannel) {
  const ParamChangeBytes m = BuildParamChange(a, b, value, channel);
  return {m.begin(), m.end()};
}

}  // namespace vexmora::test
