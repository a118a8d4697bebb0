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

}  // namespace

void ApplySoundLines(const std::vector<std::string>& lines, SoundTarget& t) {
  t.setCaption("Loading Sound...");
  size_t i = 0;
  // The loop runs over the edit table's parameter rows, the blank last row left out.
  for (int r = 1; r <= t.edit.RowCount() - 2; ++r) {
    if (!CarriesValue(t.edit, r)) continue;
    const std::string v = Line(lines, ++i);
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
