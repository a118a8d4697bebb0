#pragma once
// A program record read as the definition table's values, and values written into a record,
// through the record layout: one value per value row of the definition table.

#include <cstdint>
#include <optional>
#include <vector>

#include "ProgramDump.h"
#include "RecordLayout.h"

namespace vexmora {

// Indexed by definition row (index 0 unused, one more than the rows): the value the record
// holds for each row the layout places in it; nothing for a row it does not place, whose
// value the record does not carry.
using RowValues = std::vector<std::optional<int32_t>>;

RowValues DecodeRecord(const ProgramRecord& record, const RecordLayout& layout, int rowCount);

// Writes each value into its row's field of `record`; rows without a value or without a place
// leave the record's bits as they are.
void EncodeRecord(const RowValues& values, const RecordLayout& layout, ProgramRecord& record);

}  // namespace vexmora
