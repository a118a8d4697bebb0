#include "CleanUp.h"

#include "Errors.h"
#include "IntegerText.h"
#include "ListTables.h"
#include "ParameterTables.h"

namespace vexmora {

void AddToCleanUp(Table& clean, const Table& edit, int paramRow) {
  const int r = clean.LastRow();
  clean.SetCell(CleanCol::Number, r, IntegerText(paramRow));
  clean.SetCell(CleanCol::Function, r, edit.Cell(EditCol::Function, paramRow));
  clean.SetCell(CleanCol::Values, r, edit.Cell(EditCol::Values, paramRow));
  clean.SetCell(CleanCol::Inp, r, edit.Cell(EditCol::Input, paramRow));
  clean.SetCell(CleanCol::Selected, r, edit.Cell(EditCol::Selected, paramRow));
  clean.AppendRow();
}

void CheckCleanUpEntry(Table& clean, const Table& defs, const Table& options, int row) {
  if (row < 0 || row > clean.LastRow()) return;
  if (clean.Cell(CleanCol::Inp, row).empty()) clean.SetCell(CleanCol::Inp, row, "0");
  if (clean.Cell(CleanCol::Inp, row) == "-") return;
  if (clean.Cell(CleanCol::Number, row).empty()) return;
  try {
    const int p = ReadInteger(clean.Cell(CleanCol::Number, row));
    int32_t v = ReadInteger(clean.Cell(CleanCol::Inp, row));
    if (v > ReadInteger(defs.Cell(DefCol::High, p)) || v < ReadInteger(defs.Cell(DefCol::Low, p))) {
      clean.SetCell(CleanCol::Inp, row, "0");
      v = 0;
    }
    if (IsScalarRow(defs, p)) clean.SetCell(CleanCol::Selected, row, clean.Cell(CleanCol::Inp, row));
    if (IsOptionRow(defs, p)) clean.SetCell(CleanCol::Selected, row, OptionName(defs, options, p, v));
  } catch (const ConversionError&) {
    clean.SetCell(CleanCol::Inp, row, "0");
  }
}

void RunCleanUp(BatchContext& c, Table& clean, const std::function<void()>& takeSnapshot) {
  takeSnapshot();
  c.setCaption("Cleaning...");
  for (int a = 1; a <= clean.RowCount() - 2; ++a) {
    if (clean.Cell(CleanCol::Inp, a).empty()) clean.SetCell(CleanCol::Inp, a, "0");
    const int p = ReadInteger(clean.Cell(CleanCol::Number, a));
    int32_t v = ReadInteger(clean.Cell(CleanCol::Inp, a));
    if (v > ReadInteger(c.defs.Cell(DefCol::High, p)) || v < ReadInteger(c.defs.Cell(DefCol::Low, p))) {
      clean.SetCell(CleanCol::Inp, a, "0");
      v = 0;
    }
    // "Input" takes the entry's text as it stands ("07" stays "07"); "Selected" the number.
    c.edit.SetCell(EditCol::Input, p, clean.Cell(CleanCol::Inp, a));
    SelectAndSend(c, p, v, IntegerText(v));
  }
  c.setCaption("Ready");
}

}  // namespace vexmora
