#pragma once
// What a recall sends: the edit table's values as the history keeps them, and the rows where
// a recalled sound differs from what the instrument holds now.

#include <vector>

#include "Errors.h"
#include "ProgramModel.h"
#include "SoundHistory.h"
#include "Table.h"

namespace vexmora {

// The "Input" text of every row that carries a value, in row order (the rows of SoundLineRows).
HistoryValues SoundValues(const Table& InputGrid);

// A kept sound with another number of values than the edit table has rows that carry one.
class HistoryShapeError : public Error {
 public:
  HistoryShapeError(size_t kept, size_t rows)
      : Error("The sound holds " + std::to_string(kept) + " values, the edit table " + std::to_string(rows)) {}
};

// The rows that carry a value whose "Input" differs from the recalled value, in row order:
// only those need sending, and an equal sound sends nothing. HistoryShapeError when the
// counts differ.
std::vector<int> RowsToSend(const HistoryValues& recalled, const Table& InputGrid);

// Makes the edit table hold `values` and sends the rows that differ from what it held, in row
// order; a value that is no number is shown and not sent. Returns the rows that changed.
// HistoryShapeError when the counts differ.
std::vector<int> PutSound(ProgramModel& model, const HistoryValues& values);

}  // namespace vexmora
