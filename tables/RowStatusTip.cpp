/*
 * Builds a tip from a row's two address cells and its recorded status, rewriting the stored time
 * in a shorter form.
 */
#include "RowStatusTip.h"

#include <cctype>

#include "ParameterTables.h"

namespace vexmora {

std::string SinceShown(const std::string& since) {
  // "YYYY-MM-DD HHMMSS": 17 characters, the time's six digits from 11 on.
  if (since.size() != 17 || since[10] != ' ') return since;
  for (size_t i = 11; i < 17; ++i)
    if (!std::isdigit(static_cast<unsigned char>(since[i]))) return since;
  // For "2026-12-22 141200" the first 13 characters are "2026-12-22 14" and the two from 13 on are
  // "12", giving "2026-12-22 14:12"; the seconds are dropped.
  return since.substr(0, 13) + ":" + since.substr(13, 2);
}

std::string RowAddressTip(const Table& Datagrid, int row, const RowStatuses& statuses) {
  if (row < 1 || row > ParameterCount(Datagrid) || !(IsOptionRow(Datagrid, row) || IsScalarRow(Datagrid, row)))
    return "";
  const RowStatus status = StatusOfRow(statuses, Datagrid, row);
  std::string text = "Address " + Datagrid.Cell(DefCol::Address1, row) + " " + Datagrid.Cell(DefCol::Address2, row) + ": ";
  switch (status.kind) {
    case RowStatusKind::Confirmed:
      return text + "confirmed by a check on " + SinceShown(status.since);
    case RowStatusKind::Learnt:
      return text + "learnt on " + SinceShown(status.since);
    case RowStatusKind::Guessed:
      break;
  }
  return text + "a guess as shipped (provisional)";
}

}  // namespace vexmora
