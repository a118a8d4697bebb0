// A random list or a clean-up list loaded from any bytes, then the commands run on it: they
// end in the documented error or complete, and never write a row the list does not name.
#include <cstdint>
#include <cstdlib>

#include "CleanUp.h"
#include "Errors.h"
#include "Randomize.h"
#include "ShippedTables.h"
#include "TableFile.h"
#include "Undo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const vexmora::fuzz::ShippedTables shipped;
  if (size == 0) return 0;
  vexmora::fuzz::ShippedTables t = shipped;
  vexmora::fuzz::CheckingSender out;
  std::string code;
  vexmora::BatchContext c{t.defs, t.options, t.edit, out, code, [](const std::string&) {}};
  std::vector<std::string> undoValues;
  std::string undoKind;
  vexmora::UndoState undo{undoValues, undoKind};
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  vexmora::Table clean = vexmora::NewCleanUpList();
  const uint8_t which = data[0];
  try {
    if (which & 1) {
      vexmora::ReadTableFileText(t.rnd, text);
      auto snapshot = [&] { vexmora::TakeUndoSnapshot(undo, vexmora::kUndoRandom, t.rnd, clean, t.edit); };
      if (which & 2)
        vexmora::RandomizeList(c, t.rnd, snapshot, [] { return 1u; });
      else
        vexmora::RandomizeIn(c, t.rnd, [which] { return which % 51; }, snapshot, [] { return 2u; });
    } else {
      vexmora::ReadTableFileText(clean, text);
      vexmora::RunCleanUp(c, clean, [&] { vexmora::TakeUndoSnapshot(undo, vexmora::kUndoCleanUp, t.rnd, clean, t.edit); });
    }
    vexmora::UndoLastBatch(undo, c, t.rnd, clean);
  } catch (const vexmora::Error&) {
  }
  if (t.edit.RowCount() != shipped.edit.RowCount()) std::abort();
  return 0;
}
