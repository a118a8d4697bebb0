/*
 * Turns the outcome of a check or an apply into row statuses. Both marking functions first sort
 * the rows into lists, reading the old statuses as they go, and call MarkRows only afterwards, so
 * no decision is affected by a mark made in the same call. DemotedText words the list that
 * MarkCheckedRows returns.
 */
#include "RowStatusMarks.h"

#include <algorithm>

#include "IntegerText.h"
#include "LearnTable.h"
#include "ListTables.h"
#include "ParameterTables.h"

namespace vexmora {

namespace {

// Only these three findings speak against an address; a row with another finding that is not
// Confirmed keeps its status.
bool FoundWrong(AddressStatus status) {
  return status == AddressStatus::MovedOther || status == AddressStatus::NoEffect || status == AddressStatus::Refused;
}

bool Contains(const std::vector<int>& rows, int row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); }

}  // namespace

std::vector<int> MarkCheckedRows(RowStatuses& statuses, const Table& Datagrid, const AddressCheckResult& result,
                                 const std::string& now) {
  std::vector<int> confirmed, demoted;
  for (const RowCheck& check : result.rows) {
    if (check.status == AddressStatus::Confirmed)
      confirmed.push_back(check.row);
    else if (FoundWrong(check.status) &&
             StatusOfRow(statuses, Datagrid, check.row).kind == RowStatusKind::Confirmed)
      demoted.push_back(check.row);
  }
  MarkRows(statuses, Datagrid, confirmed, RowStatusKind::Confirmed, now);
  // A guess carries no time, so the text passed is empty.
  MarkRows(statuses, Datagrid, demoted, RowStatusKind::Guessed, "");
  return demoted;
}

bool MarkAppliedRows(RowStatuses& statuses, const Table& Datagrid, const Table& SyxGrid, const CaptureApplied& applied,
                     const std::string& now) {
  std::vector<int> learnt, confirmed;
  // A row whose address and place both changed is in both lists but must be marked once.
  for (const std::vector<int>* rows : {&applied.rows, &applied.placed})
    for (int r : *rows)
      if (!Contains(learnt, r)) learnt.push_back(r);
  // A capture table without the Check column has no findings to read, so only the rows the apply
  // changed are marked.
  const bool checked = SyxGrid.ColCount() > CaptureCol::Check;
  const int n = ParameterCount(Datagrid);
  for (int c = 1; checked && c <= SyxGrid.LastRow(); ++c) {
    int32_t r = 0;
    // The range is tested before r is used as a row of the definition table.
    if (!TryReadInteger(SyxGrid.Cell(DefCol::Nr, c), r) || r < 1 || r > n) continue;
    const std::string& name = Datagrid.Cell(DefCol::Name, r);
    if (SyxGrid.Cell(DefCol::Name, c) != name || !(IsOptionRow(Datagrid, r) || IsScalarRow(Datagrid, r))) continue;
    const std::string& found = SyxGrid.Cell(CaptureCol::Check, c);
    if (found.rfind(kCheckConfirmed, 0) == 0)
      confirmed.push_back(r);
    else if (found.rfind(kCheckLearnt, 0) == 0 && !Contains(learnt, r) &&
             StatusOfRow(statuses, Datagrid, r).kind != RowStatusKind::Confirmed)
      learnt.push_back(r);
  }
  // A row the capture both changed and confirmed is confirmed at the address it now has.
  std::erase_if(learnt, [&](int r) { return Contains(confirmed, r); });
  MarkRows(statuses, Datagrid, learnt, RowStatusKind::Learnt, now);
  MarkRows(statuses, Datagrid, confirmed, RowStatusKind::Confirmed, now);
  return !learnt.empty() || !confirmed.empty();
}

std::string DemotedText(const Table& Datagrid, const std::vector<int>& rows) {
  if (rows.empty()) return "";
  // One row gives "; 1 confirmed before is wrong now and counts as a guess again: 8 Hold".
  std::string text = "; " + std::to_string(rows.size()) +
                     (rows.size() == 1 ? " confirmed before is wrong now and counts as a guess again: "
                                       : " confirmed before are wrong now and count as guesses again: ");
  for (size_t i = 0; i < rows.size(); ++i)
    text += (i ? ", " : "") + std::to_string(rows[i]) + " " + Datagrid.Cell(DefCol::Name, rows[i]);
  return text;
}

}  // namespace vexmora
