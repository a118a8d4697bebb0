#pragma once
// Which rows a window's parameter changes went to: each change told by its address, as the
// definition table holds them.

#include <string>
#include <vector>

#include "EditorWindow.h"
#include "ParameterTables.h"
#include "SysExBytes.h"

namespace vexmora::test {

// The rows the parameter changes sent since message `from` address, in the order sent.
inline std::vector<int> RowsSent(EditorWindow& e, size_t from) {
  std::vector<int> rows;
  const Table& Datagrid = e.model.Datagrid;
  for (size_t i = from; i < e.midOut.sent.size(); ++i) {
    const auto change = ParseParamChange(e.midOut.sent[i].data(), e.midOut.sent[i].size(), kFirstChannel);
    if (!change) continue;
    for (int r = 1; r <= ParameterCount(Datagrid); ++r)
      if (!Datagrid.Cell(DefCol::Type, r).empty() &&
          std::stoul(Datagrid.Cell(DefCol::Address1, r), nullptr, 16) == change->a &&
          std::stoul(Datagrid.Cell(DefCol::Address2, r), nullptr, 16) == change->b)
        rows.push_back(r);
  }
  return rows;
}

}  // namespace vexmora::test
