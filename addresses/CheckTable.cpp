/*
 * Fills a capture table from the definition table and the record layout, then adds the findings of
 * an address check. Row numbers are shared by the definition table, the layout and the capture
 * table, so a finding for row r goes into capture row r. Colours are derived from the Check text
 * alone, so they can be set again from the table's cells.
 */
#include "CheckTable.h"

#include <string>

#include "LearnTable.h"
#include "ListTables.h"
#include "ParameterTables.h"

namespace vexmora {

namespace {

void WritePlace(Table& SyxGrid, int row, const RecordField* field) {
  // A row with no field, or one outside the record, gets three blank cells, which also clears a
  // place written earlier.
  const bool known = field && field->InRecord();
  SyxGrid.SetCell(CaptureCol::Byte, row, known ? std::to_string(field->byte) : "");
  SyxGrid.SetCell(CaptureCol::Bit, row, known ? std::to_string(field->bit) : "");
  SyxGrid.SetCell(CaptureCol::Bits, row, known ? std::to_string(field->bits) : "");
}

}  // namespace

Table CaptureTableFromDefinitions(const Table& Datagrid, const RecordLayout& layout) {
  Table SyxGrid = StartLearnTable(Datagrid);
  for (int r = 1; r < Datagrid.RowCount(); ++r) WritePlace(SyxGrid, r, layout.ForRow(r));
  return SyxGrid;
}

bool HoldsCapture(const Table& SyxGrid) {
  for (int r = 1; r < SyxGrid.RowCount(); ++r)
    for (int c = 0; c < SyxGrid.ColCount(); ++c)
      if (!SyxGrid.Cell(c, r).empty()) return true;
  return false;
}

void WriteCheckResult(Table& SyxGrid, const Table& Datagrid, const RecordLayout& layout,
                      const AddressCheckResult& result) {
  AddCaptureColumns(SyxGrid);
  for (const RowCheck& check : result.rows) {
    const std::string status = StatusText(Datagrid, check);
    // The status comes first and any detail follows after a colon, because ColourCaptureRows looks
    // only at how the text starts.
    SyxGrid.SetCell(CaptureCol::Check, check.row, check.detail.empty() ? status : status + ": " + check.detail);
    if (check.status == AddressStatus::Confirmed) WritePlace(SyxGrid, check.row, layout.ForRow(check.row));
  }
  ColourCaptureRows(SyxGrid);
}

void ColourCaptureRows(Table& SyxGrid) {
  static const std::pair<const char*, WinColour> kColours[] = {
      {"confirmed", kConfirmedRow}, {"learnt", kLearntRow}, {"moved", kProblemRow},
      {"no effect", kProblemRow},   {"refused", kProblemRow}};
  // Matching the start lets "learnt, not in the dump" take the learnt colour. A row that matches
  // no entry keeps the background it has.
  for (int r = 1; r < SyxGrid.RowCount(); ++r)
    for (const auto& [start, colour] : kColours)
      if (SyxGrid.Cell(CaptureCol::Check, r).rfind(start, 0) == 0) SyxGrid.SetRowBackground(r, colour);
}

}  // namespace vexmora
