/*
 * Creates the definition, option and edit tables, fills the edit table from the definition, and
 * answers questions about single rows. BuildEditRows has to run first, since it makes the rows
 * that WriteRangeTextsAndColours and WriteInitialValues then write to. The kind of a row is read
 * from its "Type" and "Add1" cells at each call, so nothing needs refreshing when the definition
 * changes.
 */
#include "ParameterTables.h"

#include <algorithm>
#include <string_view>

#include "Colour.h"
#include "Errors.h"
#include "IntegerText.h"

namespace vexmora {

Table NewDefinitionTable() { return Table(DefCol::Count, 1); }

Table NewOptionLists() { return Table(1, 1); }

Table NewEditTable() {
  Table InputGrid(EditCol::Count, 2);
  InputGrid.SetCell(EditCol::Function, 0, "Function");
  InputGrid.SetCell(EditCol::Values, 0, "Values");
  InputGrid.SetCell(EditCol::Input, 0, "Input");
  InputGrid.SetCell(EditCol::Selected, 0, "Selected");
  return InputGrid;
}

int ParameterCount(const Table& Datagrid) { return Datagrid.RowCount() - 1; }

// Expects the two-row table of NewEditTable: each name goes into the blank last row and a new
// blank row is appended below it. Three parameters take the table from 2 rows to 5. A second call
// on the same table would append as many rows again.
void BuildEditRows(const Table& Datagrid, Table& InputGrid) {
  const int n = ParameterCount(Datagrid);
  for (int r = 1; r <= n; ++r) {
    InputGrid.SetCell(EditCol::Function, r, Datagrid.Cell(DefCol::Name, r));
    InputGrid.AppendRow();
  }
}

void WriteRangeTextsAndColours(const Table& Datagrid, Table& InputGrid) {
  const int n = ParameterCount(Datagrid);
  for (int r = 1; r <= n; ++r) {
    const bool group = IsGroupRow(Datagrid, r);
    if (!group) {
      InputGrid.SetCell(EditCol::Values, r, Datagrid.Cell(DefCol::Low, r) + "..." + Datagrid.Cell(DefCol::High, r));
    } else {
      InputGrid.SetRowTextColour(r, kBlack);
    }
    // A group row without a name gets black text but no group background.
    if (group && !Datagrid.Cell(DefCol::Name, r).empty()) InputGrid.SetRowBackground(r, kGroupRowBackground);
    if (!Datagrid.Cell(DefCol::Add2, r).empty())
      InputGrid.SetRowBackground(r, static_cast<WinColour>(ReadIntegerCell(Datagrid, DefCol::Add2, r)));
  }
}

namespace {

// 0, or the end of the row's range nearer to it when 0 lies outside (a range of 1...127): the
// window never shows a value the instrument cannot hold. A range that is no pair of numbers
// is reported where a command uses it.
int32_t InitialValue(const Table& Datagrid, int r) {
  int32_t low = 0, high = 0;
  if (!TryReadInteger(Datagrid.Cell(DefCol::Low, r), low) || !TryReadInteger(Datagrid.Cell(DefCol::High, r), high) ||
      low > high)
    return 0;
  // std::clamp needs low <= high, which the test above ensures. A range of 1...127 gives 1,
  // -64...-1 gives -1 and -5...5 gives 0.
  return std::clamp<int32_t>(0, low, high);
}

}  // namespace

void WriteInitialValues(const Table& Datagrid, const Table& OptGrid, Table& InputGrid) {
  // The bound is the edit table's, whose blank last row lies one past the definition's end; the
  // loop counts on Cell giving empty text there, so that the row is skipped.
  for (int r = 1; r <= InputGrid.RowCount() - 1; ++r) {
    if (Datagrid.Cell(DefCol::Low, r).empty()) continue;
    // Rows of other types start at 0 whatever their range says.
    const int32_t v = IsOptionRow(Datagrid, r) || IsScalarRow(Datagrid, r) ? InitialValue(Datagrid, r) : 0;
    InputGrid.SetCell(EditCol::Input, r, IntegerText(v));
    if (IsOptionRow(Datagrid, r)) {
      int k = OptionListOf(Datagrid, r);
      // The value is the row in the option list's column, with no header row to skip.
      InputGrid.SetCell(EditCol::Selected, r, OptGrid.Cell(k, v));
    }
    if (IsScalarRow(Datagrid, r)) InputGrid.SetCell(EditCol::Selected, r, IntegerText(v));
  }
}

// Compared as views: the batch commands ask these of every row they touch, several times.
bool IsGroupRow(const Table& Datagrid, int r) { return Datagrid.Cell(DefCol::Add1, r) == std::string_view(kGroupMark); }

int OptionListOf(const Table& Datagrid, int r) { return ReadIntegerCell(Datagrid, DefCol::Add1, r); }

const std::string& GraphOf(const Table& Datagrid, int r) { return Datagrid.Cell(DefCol::Add1, r); }

bool IsOptionRow(const Table& Datagrid, int r) {
  return Datagrid.Cell(DefCol::Type, r) == std::string_view(kTypeOption);
}

bool IsScalarRow(const Table& Datagrid, int r) {
  return Datagrid.Cell(DefCol::Type, r) == std::string_view(kTypeScalar);
}

std::string OptionName(const Table& Datagrid, const Table& OptGrid, int r, int v) {
  int k = OptionListOf(Datagrid, r);
  return OptGrid.Cell(k, v);
}

std::vector<std::string> OptionList(const Table& OptGrid, int k) {
  // Row 0 is taken even when it is empty, so the result has at least one name.
  std::vector<std::string> names{OptGrid.Cell(k, 0)};
  for (int row = 1; row < OptGrid.RowCount() && !OptGrid.Cell(k, row).empty(); ++row)
    names.push_back(OptGrid.Cell(k, row));
  return names;
}

// "Values" is filled by WriteRangeTextsAndColours, so before that has run no row seems to carry a
// value.
bool CarriesValue(const Table& InputGrid, int r) { return !InputGrid.Cell(EditCol::Values, r).empty(); }

std::string AddressCellProblem(const std::string& text) {
  int32_t word = 0;
  // The length is tested as well because the parser takes one to eight digits and would accept
  // "12".
  if (text.size() != 4 || !TryReadInteger("$" + text, word))
    return QuotedText(text) + " must be four hexadecimal digits";
  // Four digits give at most FFFFh, so the shift leaves just the first byte. "017F" passes, while
  // "0180" fails on its second byte.
  if ((word >> 8) > 0x7F || (word & 0xFF) > 0x7F)
    return QuotedText(text) + " has a byte of 80h or more, which a System Exclusive message cannot carry";
  return "";
}

}  // namespace vexmora
