/*
 * Records the texts a randomize or a clean-up is about to overwrite, and later writes them back
 * through the list they came from. Snapshot and undo share `UndoState` and pair texts with list
 * rows by index: "Head" fills index 0, so index i belongs to row i. The pairing holds only while
 * the list keeps its row order between the two calls. The recorded kind decides which list is
 * walked, and a value that will be sent is checked before anything is written.
 */
#include "Undo.h"

#include "Errors.h"
#include "IntegerText.h"
#include "ListTables.h"
#include "ParameterRange.h"
#include "ParameterTables.h"

namespace vexmora {

void TakeUndoSnapshot(UndoState undo, const std::string& name, const Table& RndGrid, const Table& cleangrid,
                      const Table& InputGrid) {
  undo.values.assign(1, "Head");
  if (name == kUndoRandom) {
    for (int i = 1; i <= RndGrid.LastRow(); ++i) undo.values.push_back(RndGrid.Cell(RndCol::Inp, i));
    undo.kind = kUndoRandom;
  } else if (name == kUndoCleanUp) {
    try {
      for (int a = 1; a <= cleangrid.RowCount() - 2; ++a)
        undo.values.push_back(InputGrid.Cell(EditCol::Input, ReadInteger(cleangrid.Cell(CleanCol::Number, a))));
    } catch (const ConversionError&) {
      // Half a clean-up snapshot must never go back through the random list's rows.
      undo.kind.clear();
      throw;
    }
    undo.kind = kUndoCleanUp;
  }
}

namespace {

bool Sends(const Table& Datagrid, int p) { return IsOptionRow(Datagrid, p) || IsScalarRow(Datagrid, p); }

// `v` counts only for a row that sends. For other rows the text goes back as recorded and `v` is
// still the caller's 0.
void Restore(BatchContext& c, int p, int32_t v, const std::string& text) {
  c.model.InputGrid.SetCell(EditCol::Input, p, text);
  if (Sends(c.model.Datagrid, p)) SelectAndSend(c, p, v, text);
}

std::string NotRestoredText(const std::vector<std::string>& lines) {
  constexpr size_t kShown = 10;
  std::string text = lines.size() == 1 ? "Undo left this value out, as it lies outside its parameter's range:"
                                       : "Undo left these values out, as they lie outside their parameter's range:";
  for (size_t i = 0; i < lines.size() && i < kShown; ++i) text += "\n" + lines[i];
  // With 12 lines, ten are listed and the text ends in "and 2 more."
  if (lines.size() > kShown) text += "\nand " + std::to_string(lines.size() - kShown) + " more.";
  return text;
}

}  // namespace

ValuesNotRestoredError::ValuesNotRestoredError(const std::vector<std::string>& lines) : Error(NotRestoredText(lines)) {}

void UndoLastBatch(UndoState undo, BatchContext& c, Table& RndGrid, const Table& cleangrid) {
  std::vector<std::string> left;
  // A value that is sent goes back only when it is a number (otherwise ConversionError, the
  // list being broken) in its parameter's range (otherwise it is left out, and said so).
  auto restorable = [&](int entry, int p, const std::string& text, int32_t& v) {
    // A row that sends nothing is accepted unread, so its text need not be a number.
    if (!Sends(c.model.Datagrid, p)) return true;
    v = ReadInteger(text);
    const ParameterRange range = ReadParameterRange(c.model.Datagrid, p);
    if (range.Contains(v)) return true;
    left.push_back(OutOfRangeError(entry, c.model.Datagrid.Cell(DefCol::Name, p), text, range).what());
    return false;
  };
  // The cast comes before the subtraction: with no snapshot taken yet the size is 0 and this is
  // -1, with "Head" alone it is 0, and in both cases neither loop runs.
  const int recorded = static_cast<int>(undo.values.size()) - 1;
  if (undo.kind == kUndoRandom) {
    for (int i = 1; i <= RndGrid.LastRow() && i <= recorded; ++i) {
      if (RndGrid.Cell(RndCol::Values, i).empty()) continue;
      const int p = ReadInteger(RndGrid.Cell(RndCol::Number, i));
      const std::string& text = undo.values[static_cast<size_t>(i)];
      int32_t v = 0;
      // Checked before the list's own cell is set, so a value left out changes neither the list
      // nor the edit table.
      if (!restorable(i, p, text, v)) continue;
      RndGrid.SetCell(RndCol::Inp, i, text);
      Restore(c, p, v, text);
    }
  } else if (undo.kind == kUndoCleanUp) {
    for (int a = 1; a <= cleangrid.LastRow() && a <= recorded; ++a) {
      if (cleangrid.Cell(CleanCol::Values, a).empty()) continue;
      const int p = ReadInteger(cleangrid.Cell(CleanCol::Number, a));
      const std::string& text = undo.values[static_cast<size_t>(a)];
      int32_t v = 0;
      if (restorable(a, p, text, v)) Restore(c, p, v, text);
    }
  }
  if (!left.empty()) throw ValuesNotRestoredError(left);
}

}  // namespace vexmora
