/*
 * Keeps the list of parameters to force, checks its values as they are typed and applies them to
 * the edit table. An entry's number names both its definition row, which gives the range and the
 * options, and the edit table row to write. Typing is checked entry by entry against the last
 * accepted text. Applying the list takes two passes, one that reads and checks and one that writes
 * and sends, so a bad entry stops the run before the first write.
 */
#include "CleanUp.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "Errors.h"
#include "IntegerText.h"
#include "ListTables.h"
#include "ParameterRange.h"
#include "ParameterTables.h"

namespace vexmora {

void AddToCleanUp(Table& cleangrid, const Table& InputGrid, int paramRow) {
  const int r = cleangrid.LastRow();
  cleangrid.SetCell(CleanCol::Number, r, IntegerText(paramRow));
  cleangrid.SetCell(CleanCol::Function, r, InputGrid.Cell(EditCol::Function, paramRow));
  cleangrid.SetCell(CleanCol::Values, r, InputGrid.Cell(EditCol::Values, paramRow));
  cleangrid.SetCell(CleanCol::Inp, r, InputGrid.Cell(EditCol::Input, paramRow));
  cleangrid.SetCell(CleanCol::Selected, r, InputGrid.Cell(EditCol::Selected, paramRow));
  // Without a new blank row the next add would overwrite this entry, and RunCleanUp, which stops
  // before the last row, would pass it over.
  cleangrid.AppendRow();
}

void RemoveFromCleanUp(Table& cleangrid, std::vector<int> rows) {
  // From the bottom up, so that the rows still to go keep their numbers.
  std::sort(rows.begin(), rows.end(), std::greater<>());
  // A row given twice would be deleted twice, the second time taking the entry that had moved up
  // into its place.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // Taken once, before any deletion: the rows still to go are smaller than the one just deleted,
  // so the bound stays right for them.
  const int lastEntry = cleangrid.LastRow() - 1;
  for (int row : rows)
    if (row >= 1 && row <= lastEntry) cleangrid.DeleteRow(row);
}

namespace {

// A scalar row repeats the text of "Inp", which must therefore be final before the call; an option
// row shows the name looked up for v.
void ShowMeaning(Table& cleangrid, const Table& Datagrid, const Table& OptGrid, int row, int p, int32_t v) {
  if (IsScalarRow(Datagrid, p)) cleangrid.SetCell(CleanCol::Selected, row, cleangrid.Cell(CleanCol::Inp, row));
  if (IsOptionRow(Datagrid, p)) cleangrid.SetCell(CleanCol::Selected, row, OptionName(Datagrid, OptGrid, p, v));
}

}  // namespace

void CheckCleanUpEntry(Table& cleangrid, const Table& Datagrid, const Table& OptGrid, int row, std::string& accepted) {
  if (row < 0 || row > cleangrid.LastRow()) return;
  // A copy, because the cell may be rewritten below while the error message still needs the text
  // as typed.
  const std::string typed = cleangrid.Cell(CleanCol::Inp, row);
  // A lone minus sign is the start of a negative number, so it is left alone until more is typed.
  if (typed == "-") return;
  // Stands before the number test so that a row without a number gets its "0" too; with a number,
  // `typed` is still empty and the range settles the value below.
  if (typed.empty()) cleangrid.SetCell(CleanCol::Inp, row, "0");
  if (cleangrid.Cell(CleanCol::Number, row).empty()) return;
  try {
    const int p = ReadInteger(cleangrid.Cell(CleanCol::Number, row));
    const ParameterRange range = ReadParameterRange(Datagrid, p);
    int32_t v = 0;
    if (!TryReadInteger(typed, v)) {
      // Nothing to refuse yet: the entry starts again from 0, or the range's end nearer to it.
      v = range.Nearest(0);
      cleangrid.SetCell(CleanCol::Inp, row, IntegerText(v));
    } else if (!range.Contains(v)) {
      // With a range of 0 to 63, "150" typed after an accepted "12" brings back 12. If `accepted`
      // held "70", both it and the cell would become "0".
      int32_t back = 0;
      if (!TryReadInteger(accepted, back) || !range.Contains(back)) {
        back = range.Nearest(0);
        accepted = IntegerText(back);
      }
      cleangrid.SetCell(CleanCol::Inp, row, accepted);
      ShowMeaning(cleangrid, Datagrid, OptGrid, row, p, back);
      // Thrown only once the row shows its restored value; the handler below takes conversion
      // errors, so this one reaches the caller.
      throw OutOfRangeError(row, Datagrid.Cell(DefCol::Name, p), typed, range);
    }
    ShowMeaning(cleangrid, Datagrid, OptGrid, row, p, v);
    // Read back from the cell, not from `typed`, since the reset above may have replaced the text.
    accepted = cleangrid.Cell(CleanCol::Inp, row);
  } catch (const ConversionError&) {
    cleangrid.SetCell(CleanCol::Inp, row, "0");
  }
}

namespace {

// A list entry in numbers: the parameter's row, the same in the definition and the edit table, and
// the value to write there.
struct CheckedEntry {
  int p;
  int32_t v;
};

// Everything applying entry a reads, read once before any entry is applied. An empty "Inp"
// stands for 0.
CheckedEntry CheckEntry(const Table& cleangrid, const Table& Datagrid, const Table& OptGrid, int a) {
  const int p = ReadInteger(cleangrid.Cell(CleanCol::Number, a));
  const std::string& inp = cleangrid.Cell(CleanCol::Inp, a);
  const int32_t v = inp.empty() ? 0 : ReadInteger(inp);
  const ParameterRange range = ReadParameterRange(Datagrid, p);
  // The 0 that stands for an empty text is checked as well: with a range of 1 to 10 it is refused
  // and reported as '0'.
  if (!range.Contains(v))
    throw OutOfRangeError(a, Datagrid.Cell(DefCol::Name, p), inp.empty() ? "0" : inp, range,
                          "nothing was changed or sent.");
  if (IsOptionRow(Datagrid, p)) OptionName(Datagrid, OptGrid, p, v);  // its "Add1" must name a list
  return {p, v};
}

}  // namespace

void RunCleanUp(BatchContext& c, Table& cleangrid, const std::function<void()>& takeSnapshot) {
  std::vector<CheckedEntry> entries;
  for (int a = 1; a <= cleangrid.RowCount() - 2; ++a)
    entries.push_back(CheckEntry(cleangrid, c.model.Datagrid, c.model.OptGrid, a));
  // After the checks, so that a refused list takes no snapshot, and before the first write, so
  // that it is taken of the old values.
  takeSnapshot();
  c.setStatus("Cleaning...");
  for (int a = 1; a <= cleangrid.RowCount() - 2; ++a) {
    // Row a was pushed at index a - 1 because row 0 is the header. The pairing holds only while no
    // list row is added or deleted between the two loops.
    const auto [p, v] = entries[static_cast<size_t>(a - 1)];
    if (cleangrid.Cell(CleanCol::Inp, a).empty()) cleangrid.SetCell(CleanCol::Inp, a, "0");
    // "Input" takes the entry's text as it stands ("07" stays "07"); "Selected" the number.
    c.model.InputGrid.SetCell(EditCol::Input, p, cleangrid.Cell(CleanCol::Inp, a));
    SelectAndSend(c, p, v, IntegerText(v));
  }
  c.setStatus("Ready");
}

}  // namespace vexmora
