/*
 * Both directions walk the layout's fields and use a field's row as the index into the values;
 * fields outside the record or with a row out of range are skipped.
 */
#include "RecordValues.h"

namespace vexmora {

RowValues DecodeRecord(const ProgramRecord& record, const RecordLayout& layout, int rowCount) {
  // The extra slot lets rows index directly: 3 rows give 4 slots, 0 to 3.
  RowValues values(static_cast<size_t>(rowCount) + 1);
  for (const RecordField& field : layout.fields)
    if (field.InRecord() && field.row >= 1 && field.row <= rowCount)
      values[static_cast<size_t>(field.row)] = ReadField(record, field);
  return values;
}

void EncodeRecord(const RowValues& values, const RecordLayout& layout, ProgramRecord& record) {
  for (const RecordField& field : layout.fields)
    if (field.InRecord() && field.row >= 1 && static_cast<size_t>(field.row) < values.size() &&
        values[static_cast<size_t>(field.row)])
      WriteField(record, field, *values[static_cast<size_t>(field.row)]);
}

}  // namespace vexmora
