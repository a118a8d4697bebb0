// A program dump from the wire and the record behind it. The first byte chooses: the rest as
// the dump itself, or as a record that goes out as a dump. A dump is read or refused with
// ProgramDumpError; a record read from it goes out and back as the same record, its fields
// decode inside their widths and encode back to the same bits, and its sound's lines, where
// they fit, make the same record again.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Errors.h"
#include "InstrumentSound.h"
#include "ProgramDump.h"
#include "RecordSound.h"
#include "RecordValues.h"
#include "ShippedTables.h"
#include "SoundFile.h"
#include "TableFile.h"

namespace {

using namespace vexmora;

void CheckRecord(const ProgramRecord& record, const fuzz::ShippedTables& shipped) {
  const std::vector<uint8_t> dump = BuildProgramDump(record, 3);
  if (dump.size() != kProgramDumpLength || ParseProgramDump(dump.data(), dump.size(), 3) != record) std::abort();
  if (UnpackSevenBit(dump.data() + 6, kPackedRecordSize) != std::vector<uint8_t>(record.begin(), record.end()))
    std::abort();
  const int rows = ParameterCount(shipped.Datagrid);
  const RowValues values = DecodeRecord(record, shipped.Layout, rows);
  for (const RecordField& field : shipped.Layout.fields) {
    const auto& value = values.at(static_cast<size_t>(field.row));
    if (field.InRecord() != value.has_value()) std::abort();
    if (value && (*value < FieldLow(field) || *value > FieldHigh(field))) std::abort();
  }
  ProgramRecord same = record;
  EncodeRecord(values, shipped.Layout, same);
  if (same != record) std::abort();
  ProgramRecord blank{};
  EncodeRecord(values, shipped.Layout, blank);
  if (DecodeRecord(blank, shipped.Layout, rows) != values) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::ShippedTables shipped;
  if (size == 0) return 0;
  fuzz::CheckingSender out;
  fuzz::InputModel t(shipped, out);
  std::vector<uint8_t> dump;
  if (data[0] & 1) {
    ProgramRecord record{};
    std::memcpy(record.data(), data + 1, std::min(size - 1, record.size()));
    dump = BuildProgramDump(record, t.model.Channel);
  } else {
    dump.assign(data + 1, data + size);
  }
  RecordSound sound;
  try {
    sound = SoundFromDump(dump.data(), dump.size(), t.model, "Keyboard");
  } catch (const ProgramDumpError&) {
    if (ParseProgramDump(dump.data(), dump.size(), t.model.Channel)) std::abort();
    return 0;
  }
  const std::optional<ProgramRecord> record = ParseProgramDump(dump.data(), dump.size(), t.model.Channel);
  if (!record) std::abort();
  CheckRecord(*record, shipped);
  if (sound.lines.size() != SoundLineRows(t.InputGrid).size() + 3 || sound.lines.back() != ProgramName(*record))
    std::abort();
  // Saved as a sound file, the sound reads back as the same lines.
  const std::string file = SoundFileBytes(sound.lines);
  std::vector<std::string> back;
  for (std::string_view line : SplitTextLines(file)) back.emplace_back(line);
  if (back != sound.lines) std::abort();
  try {
    CheckSoundLines(sound.lines, t.Datagrid, t.InputGrid);
  } catch (const SoundLineError&) {
    return 0;  // a value the tables do not allow: the window says so and takes nothing
  }
  ProgramRecord named = *record;
  WriteProgramName(named, ProgramName(*record));
  if (RecordFromSound(sound.lines, t.model, shipped.Layout, *record) != named) std::abort();
  if (out.count != 0) std::abort();
  return 0;
}
