#pragma once
// What a value row's tool tip says of its address: "Address 0012 0003: confirmed by a check on
// 2026-12-22 14:12", "learnt on ...", or "a guess as shipped (provisional)".

#include <string>

#include "RowStatus.h"
#include "Table.h"

namespace vexmora {

// "2026-12-22 14:12" from the list's "2026-12-22 141200"; a text of another form as it is.
std::string SinceShown(const std::string& since);
// The tip for definition row `row`; empty for a row that carries no value.
std::string RowAddressTip(const Table& Datagrid, int row, const RowStatuses& statuses);

}  // namespace vexmora
