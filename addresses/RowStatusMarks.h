#pragma once
// How the status of each row's address follows what the editor learns of it: a check confirms
// the rows whose own field took their value, Apply To Definition Table makes the rows it changed
// learnt, and a confirmed row that a later check finds wrong is a guess again.

#include <string>
#include <vector>

#include "AddressCheck.h"
#include "CaptureApply.h"
#include "RowStatus.h"
#include "Table.h"

namespace vexmora {

// The rows the check confirmed become confirmed since `now`; a confirmed row that it found
// moving another field, having no effect or refused becomes a guess. The others keep their
// status. Returns the rows that were confirmed before and are guesses now.
std::vector<int> MarkCheckedRows(RowStatuses& statuses, const Table& Datagrid, const AddressCheckResult& result,
                                 const std::string& now);

// After `applied` wrote `SyxGrid` into the tables (or found nothing to write): the rows whose
// address or place changed become learnt, as do the rows learning found at the address the
// table holds (a confirmed one stays confirmed); the rows a check found at their own address and
// place ("confirmed" in Check) become confirmed. Capture rows are matched to definition rows by
// Nr. and Name as the apply matches them. Returns whether any row was marked.
bool MarkAppliedRows(RowStatuses& statuses, const Table& Datagrid, const Table& SyxGrid, const CaptureApplied& applied,
                     const std::string& now);

// "; 2 confirmed before are wrong now and count as guesses again: 8 Hold, 9 Scale Type", for
// the check's summary; empty for none.
std::string DemotedText(const Table& Datagrid, const std::vector<int>& rows);

}  // namespace vexmora
