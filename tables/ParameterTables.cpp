#include "ParameterTables.h"

#include <algorithm>

#include "Colour.h"
#include "IntegerText.h"

namespace vexmora {

Table NewDefinitionTable() { return Table(DefCol::Count, 1); }

Table NewOptionLists() { return Table(1, 1); }

Table NewEditTable() {
  Table edit(EditCol::Count, 2);
  edit.SetCell(EditCol::Function, 0, "Function");
  edit.SetCell(EditCol::Values, 0, "Values");
  edit.SetCell(EditCol::Input, 0, "Input");
  edit.SetCell(EditCol::Selected, 0, "Selected");
  return edit;
}

int ParameterCount(const Table& defs) { return defs.RowCount() - 1; }

void BuildEditRows(const Table& defs, Table& edit) {
  const int n = ParameterCount(defs);
  for (int r = 1; r <= n; ++r) {
    edit.SetCell(EditCol::Function, r, defs.Cell(DefCol::Name, r));
    edit.AppendRow();
  }
}

void WriteRangeTextsAndColours(const Table& defs, Table& edit) {
  const int n = ParameterCount(defs);
  for (int r = 1; r <= n; ++r) {
    const bool group = IsGroupRow(defs, r);
    if (!group) {
      edit.SetCell(EditCol::Values, r, defs.Cell(DefCol::Low, r) + "..." + defs.Cell(DefCol::High, r));
    } else {
      edit.SetRowTextColour(r, kBlack);
    }
    if (group && !defs.Cell(DefCol::Name, r).empty()) edit.SetRowBackground(r, kGroupRowBackground);
    if (!defs.Cell(DefCol::Add2, r).empty())
      edit.SetRowBackground(r, static_cast<WinColour>(ReadIntegerCell(defs, DefCol::Add2, r)));
  }
}

namespace {

// 0, or the end of the row's range nearer to it when 0 lies outside (a range of 1...127): the
// window never shows a value the instrument cannot hold. A range that is no pair of numbers
// is reported where a command uses it.
int32_t InitialValue(const Table& defs, int r) {
  int32_t low = 0, high = 0;
  if (!TryReadInteger(defs.Cell(DefCol::Low, r), low) || !TryReadInteger(defs.Cell(DefCol::High, r), high) ||
      low > high)
    return 0;
  return std::clamp<int32_t>(0, low, high);
}

}  // namespace

void WriteInitialValues(const Table& defs, const Table& options, Table& edit) {
  for (int r = 1; r <= edit.RowCount() - 1; ++r) {
    if (defs.Cell(DefCol::Low, r).empty()) continue;
    const int32_t v = IsOptionRow(defs, r) || IsScalarRow(defs, r) ? InitialValue(defs, r) : 0;
    edit.SetCell(EditCol::Input, r, IntegerText(v));
    if (IsOptionRow(defs, r)) {
      int k = ReadIntegerCell(defs, DefCol::Add1, r);
      edit.SetCell(EditCol::Selected, r, options.Cell(k, v));
    }
    if (IsScalarRow(defs, r)) edit.SetCell(EditCol::Selected, r, IntegerText(v));
  }
}

bool IsGroupRow(const Table& defs, int r) { return defs.Cell(DefCol::Add1, r) == kGroupMark; }

bool IsOptionRow(const Table& defs, int r) { return defs.Cell(DefCol::Type, r) == kTypeOption; }

bool IsScalarRow(const Table& defs, int r) { return defs.Cell(DefCol::Type, r) == kTypeScalar; }

std::string OptionName(const Table& defs, const Table& options, int r, int v) {
  int k = ReadIntegerCell(defs, DefCol::Add1, r);
  return options.Cell(k, v);
}

std::vector<std::string> OptionList(const Table& options, int k) {
  std::vector<std::string> names{options.Cell(k, 0)};
  for (int row = 1; row < options.RowCount() && !options.Cell(k, row).empty(); ++row)
    names.push_back(options.Cell(k, row));
  return names;
}

bool CarriesValue(const Table& edit, int r) { return !edit.Cell(EditCol::Values, r).empty(); }

}  // namespace vexmora
