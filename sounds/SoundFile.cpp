/*
 * Turns the edit table into the lines of a sound file, and such lines back into the edit table,
 * the random list and, where asked, messages to the instrument. Saving goes from SoundFileLines to
 * SoundFileBytes; loading goes from ReadSoundLines to ApplySoundLines or ShowSoundLines, which
 * share WriteSoundLines and differ in what is sent. SoundLineRows decides which row takes which
 * line for checking and writing alike, so the two must keep using the same list. The value lines
 * are checked as a whole before the first cell is written.
 */
#include "SoundFile.h"

#include <limits>
#include <string_view>

#include "Errors.h"
#include "FileIo.h"
#include "IntegerText.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "RecordSound.h"
#include "TextCodec.h"

namespace vexmora {

std::vector<std::string> SoundFileLines(const Table& InputGrid, const std::string& category,
                                        const std::string& description) {
  std::vector<std::string> lines{kSoundFileMark};
  for (int r = 1; r <= InputGrid.LastRow(); ++r)
    if (CarriesValue(InputGrid, r)) lines.push_back(InputGrid.Cell(EditCol::Input, r));
  lines.push_back(category);
  lines.push_back(description);
  return lines;
}

std::string SoundFileBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::vector<int> SoundLineRows(const Table& InputGrid) {
  std::vector<int> rows;
  for (int r = 1; r <= InputGrid.RowCount() - 2; ++r)
    if (CarriesValue(InputGrid, r)) rows.push_back(r);
  return rows;
}

namespace {

// Splits text as it arrives, block by block, by the line rules of table files (CR, LF or
// CR LF end a line, a NUL ends the text, a line end at the very end starts no line), until
// `count` lines are complete.
class LineSplitter {
 public:
  explicit LineSplitter(size_t count) : count_(count) {}

  bool Done() const { return ended_ || lines_.size() >= count_; }

  void Take(std::string_view bytes) {
    // The length is given because a view made from the literal alone would end before the NUL and
    // never find it.
    static constexpr std::string_view kBreaks("\r\n\0", 3);
    size_t i = 0;
    while (i < bytes.size() && !Done()) {
      // The LF of a CR LF may begin the next block.
      const bool skipLf = afterCr_ && bytes[i] == '\n';
      // Cleared whatever the byte is, since only an LF directly after the CR belongs to it: "a\r"
      // and then "\nb" give the lines a and b, while "\r\r" ends two lines.
      afterCr_ = false;
      if (skipLf) {
        ++i;
        continue;
      }
      const size_t end = bytes.find_first_of(kBreaks, i);
      current_.append(bytes.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
      // No line end in the rest of this block: the piece stays in current_ and the next block
      // continues it.
      if (end == std::string_view::npos) return;
      i = end + 1;
      if (bytes[end] == '\0') {
        ended_ = true;
        return;
      }
      lines_.push_back(std::move(current_));
      current_.clear();
      afterCr_ = bytes[end] == '\r';
    }
  }

  std::vector<std::string> Finish() {
    // A last line without a line end counts if it holds text: "a\r\nb" gives two lines, "a\r\n"
    // one. The lines are moved out, so the splitter is spent afterwards.
    if (!current_.empty() && lines_.size() < count_) lines_.push_back(std::move(current_));
    return std::move(lines_);
  }

 private:
  size_t count_;
  std::vector<std::string> lines_;
  std::string current_;
  bool afterCr_ = false;
  bool ended_ = false;
};

}  // namespace

std::vector<std::string> ReadSoundLines(const std::filesystem::path& path, size_t count) {
  LineSplitter splitter(count);
  ReadFileInBlocks(path, kFileSizeCap, [&](std::string_view block) {
    splitter.Take(block);
    // False ends the reading once the wanted lines are complete or a NUL was met.
    return !splitter.Done();
  });
  return splitter.Finish();
}

std::vector<std::string> ReadSoundLines(const std::filesystem::path& path) {
  return ReadSoundLines(path, std::numeric_limits<size_t>::max());
}

// Three more than the value rows, for the mark, the category and the description: 2 rows make 5
// lines.
size_t SoundFileLineCount(const Table& InputGrid) { return SoundLineRows(InputGrid).size() + 3; }

namespace {

// Bounds check for the category and description lines, which CheckSoundLines does not look at.
const std::string& Line(const std::vector<std::string>& lines, size_t i) {
  if (i >= lines.size()) throw ListIndexError(static_cast<long long>(i));
  return lines[i];
}

}  // namespace

void CheckSoundLines(const std::vector<std::string>& lines, const Table& Datagrid, const Table& InputGrid) {
  CheckSoundLines(lines, Datagrid, SoundLineRows(InputGrid));
}

void CheckSoundLines(const std::vector<std::string>& lines, const Table& Datagrid, const std::vector<int>& rows) {
  size_t i = 0;
  for (int r : rows) {
    const std::string& parameter = Datagrid.Cell(DefCol::Name, r);
    if (++i >= lines.size()) throw SoundLineError(i, parameter, "the file ends before this line");
    if (!IsOptionRow(Datagrid, r) && !IsScalarRow(Datagrid, r)) continue;
    const std::string& v = lines[i];
    int32_t value = 0;
    if (!TryReadInteger(v, value)) throw SoundLineError(i, parameter, ConversionError(v).what());
    const int32_t low = ReadInteger(Datagrid.Cell(DefCol::Low, r));
    const int32_t high = ReadInteger(Datagrid.Cell(DefCol::High, r));
    if (value < low || value > high)
      throw SoundLineError(i, parameter, "'" + v + "' is outside " + IntegerText(low) + "..." + IntegerText(high));
  }
}

namespace {

void WriteSoundLines(const std::vector<std::string>& lines, SoundTarget& t, bool send) {
  ProgramModel& m = t.model;
  CheckSoundLines(lines, m.Datagrid, m.InputGrid);
  t.setStatus("Loading Sound...");
  size_t i = 0;
  // The row list is built once, before the loop changes any cell. The check above guarantees that
  // lines[++i] exists for each of these rows.
  for (int r : SoundLineRows(m.InputGrid)) {
    const std::string& v = lines[++i];
    ShowRowValue(m, r, v);
    if (send && (IsOptionRow(m.Datagrid, r) || IsScalarRow(m.Datagrid, r))) SendValue(m, r, ReadInteger(v));
  }
  t.setCategory(Line(lines, i + 1));
  t.setDescription(Line(lines, i + 2));
}

}  // namespace

void ShowRowValue(ProgramModel& m, int r, const std::string& v) {
  m.InputGrid.SetCell(EditCol::Input, r, v);
  m.RndGrid.SetCell(RndCol::Inp, r, v);
  // On an option row the value picks the row within that option list's column of OptGrid, so it
  // must be integer text. Rows of neither kind keep their "Selected" cell.
  if (IsOptionRow(m.Datagrid, r))
    m.InputGrid.SetCell(EditCol::Selected, r, m.OptGrid.Cell(OptionListOf(m.Datagrid, r), ReadInteger(v)));
  else if (IsScalarRow(m.Datagrid, r))
    m.InputGrid.SetCell(EditCol::Selected, r, v);
}

void ApplySoundLines(const std::vector<std::string>& lines, SoundTarget& target) {
  if (!target.model.SendAsOneDump) {
    WriteSoundLines(lines, target, true);
    return target.setStatus("Ready...");
  }
  LayoutOf(target.model);  // a layout that cannot be read stops the load before it writes
  try {
    // Nothing is sent value by value here, as the dump carries them all. A SoundLineError passes
    // the catch below, so a sound that fails the check sends no dump.
    WriteSoundLines(lines, target, false);
  } catch (const ListIndexError&) {
    // The values are written by then, as a load by parameter changes has sent them.
    SendSoundAsDump(lines, target.model);
    throw;
  }
  // Said once the dump and the changes after it are queued, so that it waits for them.
  SendSoundAsDump(lines, target.model);
  target.setStatus("Ready...");
}

void ShowSoundLines(const std::vector<std::string>& lines, SoundTarget& target) {
  WriteSoundLines(lines, target, false);
  target.setStatus("Ready...");
}

}  // namespace vexmora
