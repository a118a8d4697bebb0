#pragma once
// Finding the row a group tree's node stands for: the last row whose text in the given
// column equals the node's text exactly.

#include <string>

#include "Table.h"

namespace vexmora {

// Looks at rows 0 (the header) to one beyond the last, as the trees do; -1 when none matches.
int FindGroupRow(const Table& table, int col, const std::string& text);

}  // namespace vexmora
