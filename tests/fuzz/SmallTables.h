#pragma once
// The first rows of the shipped definition table and the part of the record layout that
// places them: tables that belong together, small enough that a whole learn table or record
// layout for them is a short input.

#include "ParameterTables.h"
#include "RecordLayout.h"
#include "ShippedTables.h"

namespace vexmora::fuzz {

inline constexpr int kSmallRows = 40;

struct SmallTables {
  Table Datagrid;
  RecordLayout Layout;
  explicit SmallTables(const ShippedTables& shipped) : Datagrid(shipped.Datagrid) {
    Datagrid.SetRowCount(kSmallRows + 1);
    for (const RecordField& field : shipped.Layout.fields)
      if (field.row <= kSmallRows) Layout.fields.push_back(field);
  }
};

}  // namespace vexmora::fuzz
