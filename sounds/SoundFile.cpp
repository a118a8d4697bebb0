#include "SoundFile.h"

#include "Errors.h"
#include "FileIo.h"
#include "IntegerText.h"
#include "ListTables.h"
#include "ParamChange.h"
#include "ParameterTables.h"
#include "TableFile.h"
#include "ValueCodes.h"

namespace vexmora {

std::vector<std::string> SoundFileLines(const Table& edit, const std::string& category,
                                        const std::string& description) {
  std::vector<std::string> lines{kSoundFileMark};
  for (int r = 1; r <= edit.LastRow(); ++r)
    if (CarriesValue(edit, r)) lines.push_back(edit.Cell(EditCol::Input, r));
  lines.push_back(category);
  lines.push_back(description);
  return lines;
}

std::string SoundFileBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::vector<std::string> ReadSoundLines(const std::filesystem::path& path) {
  const std::string text = ReadWholeFile(path);
  std::vector<std::string> lines;
  for (std::string_view line : SplitTextLines(text)) lines.emplace_back(line);
  return lines;
}

namespace {

const std::string& Line(const std::vector<std::string>& lines, size_t i) {
  if (i >= lines.size()) throw ListIndexError(static_cast<long long>(i));
  return lines[i];
}

// The rows that take a line each, in file order: the edit table's parameter rows that carry
// a value, the blank last row left out. Row k of this list takes line k + 1.
std::vector<int> ValueRows(const Table& edit) {
  std::vector<int> rows;
  for (int r = 1; r <= edit.RowCount() - 2; ++r)
    if (CarriesValue(edit, r)) rows.push_back(r);
  return rows;
}

}  // namespace

void CheckSoundLines(const std::vector<std::string>& lines, const Table& defs, const Table& edit) {
  size_t i = 0;
  for (int r : ValueRows(edit)) {
    const std::string& parameter = defs.Cell(DefCol::Name, r);
    if (++i >= lines.size()) throw SoundLineError(i, parameter, "the file ends before this line");
    if (!IsOptionRow(defs, r) && !IsScalarRow(defs, r)) continue;
    const std::string& v = lines[i];
    int32_t value = 0;
    if (!TryReadInteger(v, value)) throw SoundLineError(i, parameter, ConversionError(v).what());
    const int32_t low = ReadInteger(defs.Cell(DefCol::Low, r));
    const int32_t high = ReadInteger(defs.Cell(DefCol::High, r));
    if (value < low || value > high)
      throw SoundLineError(i, parameter, "'" + v + "' is outside " + IntegerText(low) + "..." + IntegerText(high));
  }
}

void ApplySoundLines(const std::vector<std::string>& lines, SoundTarget& t) {
  CheckSoundLines(lines, t.defs, t.edit);
  t.setCaption("Loading Sound...");
  size_t i = 0;
  for (int r : ValueRows(t.edit)) {
    const std::string& v = lines[++i];
    t.edit.SetCell(EditCol::Input, r, v);
    t.randomList.SetCell(RndCol::Inp, r, v);
    if (IsOptionRow(t.defs, r)) {
      const int32_t k = ReadInteger(v);
      const int32_t a = ReadInteger(t.defs.Cell(DefCol::Add1, r));
      t.edit.SetCell(EditCol::Selected, r, t.options.Cell(a, k));
      t.lastValueCode = EncodeOption(k);
      SendParamChange(t.defs, r, t.lastValueCode, t.out);
    } else if (IsScalarRow(t.defs, r)) {
      t.edit.SetCell(EditCol::Selected, r, v);
      t.lastValueCode = EncodeScalar(ReadInteger(v));
      SendParamChange(t.defs, r, t.lastValueCode, t.out);
    }
  }
  t.setCategory(Line(lines, i + 1));
  t.setDescription(Line(lines, i + 2));
  t.setCaption("Ready...");
}

}  // namespace vexmora
