#include "CleanUp.h"

#include <vector>

#include "Errors.h"
#include "IntegerText.h"
#include "ListTables.h"
#include "ParameterRange.h"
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

namespace {

void ShowMeaning(Table& clean, const Table& defs, const Table& options, int row, int p, int32_t v) {
  if (IsScalarRow(defs, p)) clean.SetCell(CleanCol::Selected, row, clean.Cell(CleanCol::Inp, row));
  if (IsOptionRow(defs, p)) clean.SetCell(CleanCol::Selected, row, OptionName(defs, options, p, v));
}

}  // namespace

void CheckCleanUpEntry(Table& clean, const Table& defs, const Table& options, int row, std::string& accepted) {
  if (row < 0 || row > clean.LastRow()) return;
  const std::string typed = clean.Cell(CleanCol::Inp, row);
  if (typed == "-") return;
  if (typed.empty()) clean.SetCell(CleanCol::Inp, row, "0");
  if (clean.Cell(CleanCol::Number, row).empty()) return;
  try {
    const int p = ReadInteger(clean.Cell(CleanCol::Number, row));
    const ParameterRange range = ReadParameterRange(defs, p);
    int32_t v = 0;
    if (!TryReadInteger(typed, v)) {
      // Nothing to refuse yet: the entry starts again from 0, or the range's end nearer to it.
      v = range.Nearest(0);
      clean.SetCell(CleanCol::Inp, row, IntegerText(v));
    } else if (!range.Contains(v)) {
      int32_t back = 0;
      if (!TryReadInteger(accepted, back) || !range.Contains(back)) {
        back = range.Nearest(0);
        accepted = IntegerText(back);
      }
      clean.SetCell(CleanCol::Inp, row, accepted);
      ShowMeaning(clean, defs, options, row, p, back);
      throw OutOfRangeError(row, defs.Cell(DefCol::Name, p), typed, range);
    }
    ShowMeaning(clean, defs, options, row, p, v);
    accepted = clean.Cell(CleanCol::Inp, row);
  } catch (const ConversionError&) {
    clean.SetCell(CleanCol::Inp, row, "0");
  }
}

namespace {

struct CheckedEntry {
  int p;
  int32_t v;
};

// Everything applying entry a reads, read once before any entry is applied. An empty "Inp"
// stands for 0.
CheckedEntry CheckEntry(const Table& clean, const Table& defs, const Table& options, int a) {
  const int p = ReadInteger(clean.Cell(CleanCol::Number, a));
  const std::string& inp = clean.Cell(CleanCol::Inp, a);
  const int32_t v = inp.empty() ? 0 : ReadInteger(inp);
  const ParameterRange range = ReadParameterRange(defs, p);
  if (!range.Contains(v))
    throw OutOfRangeError(a, defs.Cell(DefCol::Name, p), inp.empty() ? "0" : inp, range,
                          "nothing was changed or sent.");
  if (IsOptionRow(defs, p)) OptionName(defs, options, p, v);  // its "Add1" must name a list
  return {p, v};
}

}  // namespace

void RunCleanUp(BatchContext& c, Table& clean, const std::function<void()>& takeSnapshot) {
  std::vector<CheckedEntry> entries;
  for (int a = 1; a <= clean.RowCount() - 2; ++a) entries.push_back(CheckEntry(clean, c.model.Datagrid, c.model.OptGrid, a));
  takeSnapshot();
  c.setCaption("Cleaning...");
  for (int a = 1; a <= clean.RowCount() - 2; ++a) {
    const auto [p, v] = entries[static_cast<size_t>(a - 1)];
    if (clean.Cell(CleanCol::Inp, a).empty()) clean.SetCell(CleanCol::Inp, a, "0");
    // "Input" takes the entry's text as it stands ("07" stays "07"); "Selected" the number.
    c.model.InputGrid.SetCell(EditCol::Input, p, clean.Cell(CleanCol::Inp, a));
    SelectAndSend(c, p, v, IntegerText(v));
  }
  c.setCaption("Ready");
}

}  // namespace vexmora
