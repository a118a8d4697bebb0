#include "RecordSound.h"

#include "IntegerText.h"
#include "ParameterTables.h"
#include "RecordValues.h"
#include "SoundFile.h"

namespace vexmora {

namespace {

// Whether a sound line fits row r as a load checks it: integer text within Low..High on a
// row of a value type.
bool LineFits(const Table& Datagrid, int r, const std::string& text) {
  // Rows of other types take any text. For the rest, a limit that is no integer counts as not
  // fitting.
  if (!IsOptionRow(Datagrid, r) && !IsScalarRow(Datagrid, r)) return true;
  int32_t value = 0, low = 0, high = 0;
  return TryReadInteger(text, value) && TryReadInteger(Datagrid.Cell(DefCol::Low, r), low) &&
         TryReadInteger(Datagrid.Cell(DefCol::High, r), high) && value >= low && value <= high;
}

}  // namespace

RecordSound SoundFromRecord(const ProgramRecord& record, const ProgramModel& model, const RecordLayout& layout,
                            const std::string& category, const std::vector<std::string>& fallback) {
  const RowValues values = DecodeRecord(record, layout, ParameterCount(model.Datagrid));
  RecordSound sound;
  sound.lines.push_back(kSoundFileMark);
  for (int r : SoundLineRows(model.InputGrid)) {
    const auto i = static_cast<size_t>(r);
    if (i < values.size() && values[i]) {
      sound.lines.push_back(std::to_string(*values[i]));
    } else {
      const std::string& kept = model.InputGrid.Cell(EditCol::Input, r);
      // The index the next line will get, which is also this row's line in `fallback`, as both
      // begin with the mark: the first row looks at fallback[1].
      const size_t line = sound.lines.size();
      const bool useFallback = !LineFits(model.Datagrid, r, kept) && line < fallback.size();
      sound.lines.push_back(useFallback ? fallback[line] : kept);
      // Listed whether the table's value or the fallback was used, since the dump set neither.
      sound.notRead.push_back(r);
    }
  }
  sound.lines.push_back(category);
  sound.lines.push_back(ProgramName(record));
  return sound;
}

std::string NotReadText(size_t notRead) {
  if (notRead == 0) return "Read from the instrument: the dump carried every parameter.";
  return "Read from the instrument: " + std::to_string(notRead) +
         (notRead == 1 ? " parameter the dump does not carry kept its value."
                       : " parameters the dump does not carry kept their values.");
}

ProgramRecord RecordFromSound(const std::vector<std::string>& lines, const ProgramModel& model,
                              const RecordLayout& layout, const ProgramRecord& base) {
  // Must come first: the loop below indexes the lines without checking their number.
  CheckSoundLines(lines, model.Datagrid, model.InputGrid);
  // One slot more than there are parameters, because rows count from 1; slot 0 stays empty.
  RowValues values(static_cast<size_t>(ParameterCount(model.Datagrid)) + 1);
  size_t line = 0;
  for (int r : SoundLineRows(model.InputGrid)) {
    int32_t value = 0;
    const std::string& text = lines[++line];
    if ((IsOptionRow(model.Datagrid, r) || IsScalarRow(model.Datagrid, r)) && TryReadInteger(text, value) &&
        static_cast<size_t>(r) < values.size())
      values[static_cast<size_t>(r)] = value;
  }
  // Starting from a copy of `base` keeps its content wherever nothing is written.
  ProgramRecord record = base;
  EncodeRecord(values, layout, record);
  WriteProgramName(record, line + 2 < lines.size() ? lines[line + 2] : "");
  return record;
}

std::vector<int> SendSoundAsDump(const std::vector<std::string>& lines, ProgramModel& model,
                                 const ProgramRecord& base) {
  const RecordLayout& layout = LayoutOf(model);
  // The record is built before anything is sent, so lines that do not fit throw with the
  // instrument untouched.
  const std::vector<uint8_t> dump = BuildProgramDump(RecordFromSound(lines, model, layout, base), model.Channel);
  model.out.SendSysEx(dump.data(), dump.size());
  std::vector<int> outside;
  size_t line = 0;
  for (int r : SoundLineRows(model.InputGrid)) {
    const std::string& text = lines[++line];
    const RecordField* field = layout.ForRow(r);
    // The dump already carried this row. The others follow it, as the dump replaces the whole edit
    // buffer.
    if (field && field->InRecord()) continue;
    int32_t value = 0;
    // Only rows for which SendValue reports true are returned.
    if (TryReadInteger(text, value) && SendValue(model, r, value)) outside.push_back(r);
  }
  return outside;
}

const RecordLayout& LayoutOf(ProgramModel& model) {
  // If loading throws, Layout stays unset and the next call tries again.
  if (!model.Layout) model.Layout = LoadRecordLayout(model.LayoutFile(), model.Datagrid);
  return *model.Layout;
}

}  // namespace vexmora
