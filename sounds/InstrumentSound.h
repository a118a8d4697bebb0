#pragma once
// What the instrument tells the editor by itself or when asked: a current program dump is a
// whole sound, a parameter change from its front panel one value of the edit table.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Errors.h"
#include "ProgramModel.h"
#include "RecordSound.h"

namespace vexmora {

// A current program dump that came but cannot be read.
class ProgramDumpError : public Error {
 public:
  using Error::Error;
};

// A parameter change from the instrument whose value its row cannot take: the tables and the
// instrument disagree.
class ReceivedValueError : public Error {
 public:
  using Error::Error;
};

// The sound of a current program dump on the model's channel, through the model's layout;
// `category` stays the current one, as a dump carries none. A dump of another length, with a
// byte of 80h or more inside or without its F7 throws ProgramDumpError, saying what it got.
RecordSound SoundFromDump(const uint8_t* bytes, size_t length, ProgramModel& model, const std::string& category,
                          const std::vector<std::string>& fallback = {});

// A value of a parameter row.
struct RowValue {
  int row = 0;
  int32_t value = 0;
};

// The first "opt" or "scl" row whose address (columns "1" and "2" of the definition table,
// as a send builds the message) is the message's, and the value decoded as the row's type
// encodes it. Nothing for a message that is no parameter change on the model's channel or an
// address no row has; ReceivedValueError for a value outside the row's Low..High.
std::optional<RowValue> ValueOfParamChange(const uint8_t* bytes, size_t length, const ProgramModel& model);

// Writes a parameter change's value into its row as a load would (ShowRowValue), sending
// nothing; returns the row, or nothing when the message names none.
std::optional<int> ShowParamChange(const uint8_t* bytes, size_t length, ProgramModel& model);

}  // namespace vexmora
