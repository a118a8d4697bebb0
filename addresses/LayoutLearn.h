#pragma once
// Where a parameter's field lies in the program record, found from the record before and after
// one move of it on the instrument and the value its parameter change carried.

#include <cstdint>
#include <vector>

#include "ProgramDump.h"
#include "RecordLayout.h"

namespace vexmora {

// The bits that differ between two records.
std::vector<RecordBit> ChangedBits(const ProgramRecord& before, const ProgramRecord& after);

// The fewest bits that hold low..high: two's complement when low is below 0.
int SmallestWidth(int32_t low, int32_t high);

// Every placement of `shape` (its row, width and sign; its byte and bit are ignored) in bytes
// 16 to 539 that holds every bit of `changed`, reads `value` in `after` and shares no bit with
// the fields of `taken`.
std::vector<RecordField> FittingPlaces(const RecordField& shape, const std::vector<RecordBit>& changed,
                                       const ProgramRecord& after, int32_t value,
                                       const std::vector<RecordField>& taken);

// The placements found by both of two moves.
std::vector<RecordField> SamePlaces(const std::vector<RecordField>& a, const std::vector<RecordField>& b);

}  // namespace vexmora
