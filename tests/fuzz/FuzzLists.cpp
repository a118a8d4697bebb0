// A random list or a clean-up list loaded from any bytes, then the commands run on it: they
// end in the documented error or complete, never write a row the list does not name, and
// never leave a value outside its parameter's range where they wrote one.
#include <cstdint>
#include <cstdlib>

#include "CleanUp.h"
#include "Errors.h"
#include "IntegerText.h"
#include "ListTables.h"
#include "ParameterRange.h"
#include "ParameterTables.h"
#include "Randomize.h"
#include "ShippedTables.h"
#include "TableFile.h"
#include "Undo.h"

namespace {

using namespace vexmora;

// Whether `text` may stand as the value of parameter p: any text where p sends nothing or
// has no range to keep to, else a number inside the range.
bool FitsRange(const Table& Datagrid, int p, const std::string& text) {
  if (!IsOptionRow(Datagrid, p) && !IsScalarRow(Datagrid, p)) return true;
  ParameterRange range{};
  try {
    range = ReadParameterRange(Datagrid, p);
  } catch (const ConversionError&) {
    return true;
  }
  int32_t v = 0;
  return TryReadInteger(text, v) && range.Contains(v);
}

// The key check on every row, taking "Selected" as the value last accepted: afterwards each
// "scl" entry holds a value in its range, unless it is still being typed ("-").
void CheckEveryRowAsTyped(Table& cleangrid, const Table& Datagrid, const Table& OptGrid) {
  for (int a = 0; a <= cleangrid.LastRow(); ++a) {
    std::string accepted = cleangrid.Cell(CleanCol::Selected, a);
    try {
      CheckCleanUpEntry(cleangrid, Datagrid, OptGrid, a, accepted);
    } catch (const OutOfRangeError&) {
    }
    int32_t p = 0;
    const std::string& inp = cleangrid.Cell(CleanCol::Inp, a);
    if (TryReadInteger(cleangrid.Cell(CleanCol::Number, a), p) && IsScalarRow(Datagrid, p) && inp != "-" &&
        !FitsRange(Datagrid, p, inp))
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const vexmora::fuzz::ShippedTables shipped;
  if (size == 0) return 0;
  vexmora::fuzz::CheckingSender out;
  vexmora::fuzz::InputModel t(shipped, out);
  BatchContext c{t.model, [](const std::string&) {}};
  std::vector<std::string> undoValues;
  std::string undoKind;
  UndoState undo{undoValues, undoKind};
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  Table cleangrid = NewCleanUpList();
  const uint8_t which = data[0];
  try {
    if (which & 1) {
      ReadTableFileText(t.RndGrid, text);
      auto snapshot = [&] { TakeUndoSnapshot(undo, kUndoRandom, t.RndGrid, cleangrid, t.InputGrid); };
      if (which & 2)
        RandomizeList(c, t.RndGrid, snapshot, [] { return 1u; });
      else
        RandomizeIn(
            c, t.RndGrid, [which] { return which % 51; }, snapshot, [] { return 2u; });
    } else {
      ReadTableFileText(cleangrid, text);
      if (which & 2) CheckEveryRowAsTyped(cleangrid, t.Datagrid, t.OptGrid);
      RunCleanUp(c, cleangrid, [&] { TakeUndoSnapshot(undo, kUndoCleanUp, t.RndGrid, cleangrid, t.InputGrid); });
    }
    UndoLastBatch(undo, c, t.RndGrid, cleangrid);
  } catch (const Error&) {
  }
  if (t.InputGrid.RowCount() != shipped.InputGrid.RowCount()) std::abort();
  for (int p = 1; p <= ParameterCount(t.Datagrid); ++p) {
    const std::string& now = t.InputGrid.Cell(EditCol::Input, p);
    if (now != shipped.InputGrid.Cell(EditCol::Input, p) && !FitsRange(t.Datagrid, p, now)) std::abort();
  }
  return 0;
}
