#pragma once
// Finding the row a group tree's node stands for: the last row whose text in the given
// column equals the node's text but for spaces. The edit page's tree writes "Filter1EG"
// where the heading reads "Filter1 EG"; no two headings differ only in spaces.

#include <string>
#include <string_view>

#include "Table.h"

namespace vexmora {

// Looks at rows 0 (the header) to one beyond the last, as the trees do; -1 when none matches.
int FindGroupRow(const Table& table, int col, const std::string& text);

// The text as nodes and headings are matched: without its spaces.
std::string GroupKey(std::string_view text);

}  // namespace vexmora
