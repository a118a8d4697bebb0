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
bool FitsRange(const Table& defs, int p, const std::string& text) {
  if (!IsOptionRow(defs, p) && !IsScalarRow(defs, p)) return true;
  ParameterRange range{};
  try {
    range = ReadParameterRange(defs, p);
  } catch (const ConversionError&) {
    return true;
  }
  int32_t v = 0;
  return TryReadInteger(text, v) && range.Contains(v);
}

// The key check on every row, taking "Selected" as the value last accepted: afterwards each
// "scl" entry holds a value in its range, unless it is still being typed ("-").
void CheckEveryRowAsTyped(Table& clean, const Table& defs, const Table& options) {
  for (int a = 0; a <= clean.LastRow(); ++a) {
    std::string accepted = clean.Cell(CleanCol::Selected, a);
    try {
      CheckCleanUpEntry(clean, defs, options, a, accepted);
    } catch (const OutOfRangeError&) {
    }
    int32_t p = 0;
    const std::string& inp = clean.Cell(CleanCol::Inp, a);
    if (TryReadInteger(clean.Cell(CleanCol::Number, a), p) && IsScalarRow(defs, p) && inp != "-" &&
        !FitsRange(defs, p, inp))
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
  Table clean = NewCleanUpList();
  const uint8_t which = data[0];
  try {
    if (which & 1) {
      ReadTableFileText(t.rnd, text);
      auto snapshot = [&] { TakeUndoSnapshot(undo, kUndoRandom, t.rnd, clean, t.edit); };
      if (which & 2)
        RandomizeList(c, t.rnd, snapshot, [] { return 1u; });
      else
        RandomizeIn(c, t.rnd, [which] { return which % 51; }, snapshot, [] { return 2u; });
    } else {
      ReadTableFileText(clean, text);
      if (which & 2) CheckEveryRowAsTyped(clean, t.defs, t.options);
      RunCleanUp(c, clean, [&] { TakeUndoSnapshot(undo, kUndoCleanUp, t.rnd, clean, t.edit); });
    }
    UndoLastBatch(undo, c, t.rnd, clean);
  } catch (const Error&) {
  }
  if (t.edit.RowCount() != shipped.edit.RowCount()) std::abort();
  for (int p = 1; p <= ParameterCount(t.defs); ++p) {
    const std::string& now = t.edit.Cell(EditCol::Input, p);
    if (now != shipped.edit.Cell(EditCol::Input, p) && !FitsRange(t.defs, p, now)) std::abort();
  }
  return 0;
}
