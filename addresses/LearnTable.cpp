/*
 * Keeps the progress of learning in the table itself: the Check text says which rows are done, and
 * the address and place cells hold what was found. StartLearnTable makes the table,
 * CheckLearnTable ties a loaded one to the definition table, and ResumeRows lists what is left.
 * While learning goes on, LearntFields and RowWithAddress report the bits and addresses that done
 * rows already use.
 */
#include "LearnTable.h"

#include <cstdio>

#include "AddressCheck.h"
#include "IntegerText.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "ProgramPaths.h"

namespace vexmora {

std::filesystem::path LearnTablePath(const std::filesystem::path& programDir) {
  return ResolveDataPath(programDir, "SyxData\\") / kLearnTableName;
}

Table StartLearnTable(const Table& Datagrid) {
  Table SyxGrid = NewCaptureTable();
  SyxGrid.SetRowCount(Datagrid.RowCount());
  for (int r = 1; r <= Datagrid.LastRow(); ++r)
    for (int c = 0; c < DefCol::Count; ++c) SyxGrid.SetCell(c, r, Datagrid.Cell(c, r));
  return SyxGrid;
}

void CheckLearnTable(const Table& Datagrid, const Table& SyxGrid) {
  // The counts are compared first, so the loop below reads only rows that both tables have.
  if (SyxGrid.RowCount() != Datagrid.RowCount())
    throw LearnTableError("The learn table has " + std::to_string(SyxGrid.LastRow()) + " rows, Data2.dat has " +
                          std::to_string(Datagrid.LastRow()) + ": it was made from another definition table.");
  for (int r = 1; r <= Datagrid.LastRow(); ++r)
    for (int c : {int{DefCol::Nr}, int{DefCol::Name}})
      if (SyxGrid.Cell(c, r) != Datagrid.Cell(c, r))
        throw LearnTableError("Row " + std::to_string(r) + " of the learn table is " +
                              QuotedText(SyxGrid.Cell(DefCol::Nr, r) + " " + SyxGrid.Cell(DefCol::Name, r), '"') +
                              ", not " +
                              QuotedText(Datagrid.Cell(DefCol::Nr, r) + " " + Datagrid.Cell(DefCol::Name, r), '"') +
                              " as in Data2.dat: it was made from another definition table.");
}

bool IsLearnTable(const Table& Datagrid, const Table& SyxGrid) {
  try {
    CheckLearnTable(Datagrid, SyxGrid);
    return true;
  } catch (const LearnTableError&) {
    return false;
  }
}

bool IsRowDone(const Table& SyxGrid, int r) {
  const std::string& check = SyxGrid.Cell(CaptureCol::Check, r);
  // The learnt text is matched by its start, which also covers "learnt, not in the dump";
  // "confirmed" must be the whole cell.
  return check.rfind(kCheckLearnt, 0) == 0 || check == kCheckConfirmed;
}

std::vector<int> RowsToLearn(const Table& SyxGrid, const std::vector<int>& rows) {
  std::vector<int> todo;
  for (int r : rows)
    if (!IsRowDone(SyxGrid, r)) todo.push_back(r);
  return todo;
}

std::vector<int> ResumeRows(const Table& Datagrid, const Table& SyxGrid) {
  // Rows are paired by index alone, so a table from other definitions has to be rejected before
  // its Check cells are believed.
  CheckLearnTable(Datagrid, SyxGrid);
  return RowsToLearn(SyxGrid, ValueRows(Datagrid));
}

std::string AddressText(uint32_t word) {
  char text[8];
  // Only the low 16 bits are kept, so 0x1014C gives "014C"; four digits and the terminator fit the
  // buffer.
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(word & 0xFFFF));
  return text;
}

void WriteLearntRow(Table& SyxGrid, int r, uint32_t id, uint32_t sub, const RecordField* field) {
  SyxGrid.SetCell(DefCol::Address1, r, AddressText(id));
  SyxGrid.SetCell(DefCol::Address2, r, AddressText(sub));
  // A null field and one outside the record are treated alike: the place cells are blanked, so
  // none is left from an earlier attempt, and Check says the dump did not show it.
  const bool inRecord = field && field->InRecord();
  SyxGrid.SetCell(CaptureCol::Byte, r, inRecord ? IntegerText(field->byte) : "");
  SyxGrid.SetCell(CaptureCol::Bit, r, inRecord ? IntegerText(field->bit) : "");
  SyxGrid.SetCell(CaptureCol::Bits, r, inRecord ? IntegerText(field->bits) : "");
  SyxGrid.SetCell(CaptureCol::Check, r, inRecord ? kCheckLearnt : kCheckLearntOutside);
}

std::vector<RecordField> LearntFields(const Table& SyxGrid, int except) {
  std::vector<RecordField> fields;
  for (int r = 1; r <= SyxGrid.LastRow(); ++r) {
    // Leaving out `except` lets a row be learnt again without its own old bits counting as taken.
    if (r == except || !IsRowDone(SyxGrid, r)) continue;
    RecordField field;
    field.row = r;
    int32_t byte = 0, bit = 0, bits = 0;
    // A done row whose place cells do not all read as integers names no field and takes up no
    // bits.
    if (!TryReadInteger(SyxGrid.Cell(CaptureCol::Byte, r), byte) ||
        !TryReadInteger(SyxGrid.Cell(CaptureCol::Bit, r), bit) ||
        !TryReadInteger(SyxGrid.Cell(CaptureCol::Bits, r), bits))
      continue;
    field.byte = byte;
    field.bit = bit;
    field.bits = bits;
    // Cells can hold numbers that lie outside the record, so the place is tested before it is
    // returned.
    if (FitsRecord(field)) fields.push_back(field);
  }
  return fields;
}

std::optional<int> RowWithAddress(const Table& SyxGrid, uint32_t id, uint32_t sub, int except) {
  // Cells are compared as text in the form AddressText writes, so a cell holding "014c" would not
  // match "014C".
  const std::string one = AddressText(id), two = AddressText(sub);
  for (int r = 1; r <= SyxGrid.LastRow(); ++r)
    if (r != except && IsRowDone(SyxGrid, r) && SyxGrid.Cell(DefCol::Address1, r) == one &&
        SyxGrid.Cell(DefCol::Address2, r) == two)
      return r;
  return std::nullopt;
}

}  // namespace vexmora
