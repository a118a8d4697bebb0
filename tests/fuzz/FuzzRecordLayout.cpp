// The record layout (Record.dat) over any text, against the first rows of the definition
// table: it loads exactly when the check finds nothing, and a layout that loads places every
// value row once, in bits of its own past the program name, wide enough for the row's range;
// every value of the range written into its field reads back and leaves the other fields be.
#include <cstdint>
#include <cstdlib>
#include <set>

#include "Errors.h"
#include "FuzzFiles.h"
#include "IntegerText.h"
#include "RecordLayout.h"
#include "SmallTables.h"
#include "StartupFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vexmora;
  static const fuzz::ShippedTables shipped;
  static const fuzz::SmallTables small(shipped);
  const std::filesystem::path file = fuzz::ScratchFile("Record.dat", fuzz::Text(data, size));
  RecordLayout layout;
  try {
    layout = LoadRecordLayout(file, small.Datagrid);
  } catch (const FileError& e) {
    if (std::string(e.what()).find("Record.dat") == std::string::npos) std::abort();
    return 0;
  }
  Table LayoutGrid(LayoutCol::Count, 1);
  LoadHeadedTable(LayoutGrid, file, kRecordLayoutHeader);
  if (!CheckRecordLayout(LayoutGrid, small.Datagrid).empty()) std::abort();

  std::set<RecordBit> taken;
  size_t valueRows = 0;
  for (int r = 1; r <= ParameterCount(small.Datagrid); ++r) {
    if (!IsOptionRow(small.Datagrid, r) && !IsScalarRow(small.Datagrid, r)) continue;
    ++valueRows;
    const RecordField* field = layout.ForRow(r);
    if (!field) std::abort();
    if (!field->InRecord()) continue;
    if (!FitsRecord(*field) || field->byte < static_cast<int>(kProgramNameSize)) std::abort();
    for (const RecordBit& bit : FieldBits(*field))
      if (!taken.insert(bit).second) std::abort();
    const int32_t low = ReadIntegerCell(small.Datagrid, DefCol::Low, r);
    const int32_t high = ReadIntegerCell(small.Datagrid, DefCol::High, r);
    if (low < FieldLow(*field) || high > FieldHigh(*field)) std::abort();
  }
  if (layout.fields.size() != valueRows) std::abort();

  ProgramRecord record{};
  for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(i * 37 + 11);
  for (const RecordField& field : layout.fields) {
    if (!field.InRecord()) continue;
    const int32_t low = ReadIntegerCell(small.Datagrid, DefCol::Low, field.row);
    const int32_t high = ReadIntegerCell(small.Datagrid, DefCol::High, field.row);
    for (int32_t v : {low, high, low + (high - low) / 2}) {
      ProgramRecord written = record;
      WriteField(written, field, v);
      if (ReadField(written, field) != v) std::abort();
      for (const RecordField& other : layout.fields)
        if (&other != &field && ReadField(written, other) != ReadField(record, other)) std::abort();
    }
  }
  return 0;
}
