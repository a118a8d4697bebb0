/*
 * Matches a node's text to a table row by comparing both without spaces.
 */
#include "GroupNavigation.h"

namespace vexmora {

std::string GroupKey(std::string_view text) {
  std::string key;
  for (char c : text)
    if (c != ' ') key += c;
  return key;
}

int FindGroupRow(const Table& table, int col, const std::string& text) {
  const std::string key = GroupKey(text);
  int found = -1;
  // No early exit: a later match overwrites an earlier one.
  for (int i = 0; i <= table.RowCount(); ++i)
    if (GroupKey(table.Cell(col, i)) == key) found = i;
  return found;
}

}  // namespace vexmora
