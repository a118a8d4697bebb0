#pragma once
// One level of undo for the batch commands. A snapshot records what a randomize ("rndgrid":
// the random list's "Inp" texts) or a clean-up ("cleangrid": the edit table's "Input" of each
// listed parameter) may overwrite; undo writes the values back and sends each one.

#include <string>
#include <vector>

#include "BatchContext.h"
#include "Errors.h"
#include "Table.h"

namespace vexmora {

inline constexpr const char* kUndoRandom = "rndgrid";
inline constexpr const char* kUndoCleanUp = "cleangrid";

struct UndoState {
  std::vector<std::string>& values;  // "Head", then one text per row of the recorded list
  std::string& kind;                 // kUndoRandom, kUndoCleanUp or empty
};

// Records for the kind `name` names (compared exactly); any other name records only "Head"
// and keeps the kind. A clean-up list row whose "Number" is not a number throws
// ConversionError; the snapshot is then void (kind empty), so undo restores nothing.
void TakeUndoSnapshot(UndoState undo, const std::string& name, const Table& RndGrid, const Table& cleangrid,
                      const Table& InputGrid);

// The values an undo left out because they lie outside their parameter's range, one line
// each as OutOfRangeError words it: the first ten, then how many more.
class ValuesNotRestoredError : public Error {
 public:
  explicit ValuesNotRestoredError(const std::vector<std::string>& lines);
};

// Restores and sends what the snapshot recorded, row by row. A recorded value that is not a
// number stops the undo at its row, unwritten, with ConversionError; the rows before stay
// restored and sent. A value outside its parameter's range is neither written nor sent (the
// parameter may well have started outside it, at 0): the others are restored, and then
// ValuesNotRestoredError names what was left out.
void UndoLastBatch(UndoState undo, BatchContext& c, Table& RndGrid, const Table& cleangrid);

}  // namespace vexmora
