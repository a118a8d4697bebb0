#pragma once
// A definition table of one parameter row (row 1) with the address and type given, for tests
// of what a single row sends.

#include "ParameterTables.h"
#include "Table.h"

namespace vexmora::test {

inline Table OneRow(const char* a, const char* b, const char* type = "scl") {
  Table Datagrid = NewDefinitionTable();
  Datagrid.SetRowCount(2);
  Datagrid.SetCell(DefCol::Type, 1, type);
  Datagrid.SetCell(DefCol::Address1, 1, a);
  Datagrid.SetCell(DefCol::Address2, 1, b);
  return Datagrid;
}

}  // namespace vexmora::test
