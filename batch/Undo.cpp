#include "Undo.h"

#include "Errors.h"
#include "IntegerText.h"
#include "ListTables.h"
#include "ParameterTables.h"

namespace vexmora {

void TakeUndoSnapshot(UndoState undo, const std::string& name, const Table& rnd, const Table& clean,
                      const Table& edit) {
  undo.values.assign(1, "Head");
  if (name == kUndoRandom) {
    for (int i = 1; i <= rnd.LastRow(); ++i) undo.values.push_back(rnd.Cell(RndCol::Inp, i));
    undo.kind = kUndoRandom;
  } else if (name == kUndoCleanUp) {
    try {
      for (int a = 1; a <= clean.RowCount() - 2; ++a)
        undo.values.push_back(edit.Cell(EditCol::Input, ReadInteger(clean.Cell(CleanCol::Number, a))));
    } catch (const ConversionError&) {
      // Half a clean-up snapshot must never go back through the random list's rows.
      undo.kind.clear();
      throw;
    }
    undo.kind = kUndoCleanUp;
  }
}

namespace {

void Restore(BatchContext& c, int p, const std::string& text) {
  c.edit.SetCell(EditCol::Input, p, text);
  if (IsOptionRow(c.defs, p) || IsScalarRow(c.defs, p)) SelectAndSend(c, p, ReadInteger(text), text);
}

}  // namespace

void UndoLastBatch(UndoState undo, BatchContext& c, Table& rnd, const Table& clean) {
  const int recorded = static_cast<int>(undo.values.size()) - 1;
  if (undo.kind == kUndoRandom) {
    for (int i = 1; i <= rnd.LastRow() && i <= recorded; ++i) {
      if (rnd.Cell(RndCol::Values, i).empty()) continue;
      const int p = ReadInteger(rnd.Cell(RndCol::Number, i));
      rnd.SetCell(RndCol::Inp, i, undo.values[static_cast<size_t>(i)]);
      Restore(c, p, undo.values[static_cast<size_t>(i)]);
    }
  } else if (undo.kind == kUndoCleanUp) {
    for (int a = 1; a <= clean.LastRow() && a <= recorded; ++a) {
      if (clean.Cell(CleanCol::Values, a).empty()) continue;
      const int p = ReadInteger(clean.Cell(CleanCol::Number, a));
      Restore(c, p, undo.values[static_cast<size_t>(a)]);
    }
  }
}

}  // namespace vexmora
