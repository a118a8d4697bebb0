#include "TableFile.h"

#include <algorithm>
#include <limits>

#include "Errors.h"
#include "FileIo.h"
#include "TextCodec.h"

namespace vexmora {

std::string TableFileBytes(const Table& table) {
  size_t size = 0;
  for (int r = 0; r < table.RowCount(); ++r)
    for (int c = 0; c < table.ColCount(); ++c) size += table.Cell(c, r).size();
  size += static_cast<size_t>(table.RowCount()) * static_cast<size_t>(table.ColCount() + 2);

  std::string out;
  out.reserve(size);
  for (int r = 0; r < table.RowCount(); ++r) {
    for (int c = 0; c < table.ColCount(); ++c) {
      out += table.Cell(c, r);
      out += '\t';
    }
    out += "\r\n";
  }
  return out;
}

std::vector<std::string_view> SplitTextLines(std::string_view text) {
  size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);

  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

namespace {

// The fields lie between TABs; a TAB that ends the line closes the last field and opens no
// empty one, so "1\t\t" holds "1" and "", and the empty line holds nothing.
size_t FieldCount(std::string_view line) {
  const size_t tabs = static_cast<size_t>(std::count(line.begin(), line.end(), '\t'));
  return tabs + (!line.empty() && line.back() != '\t' ? 1 : 0);
}

int ClampedCount(size_t count) { return static_cast<int>(std::min<size_t>(count, std::numeric_limits<int>::max())); }

}  // namespace

void CheckTableShape(std::string_view text, const std::filesystem::path& path) {
  const std::vector<std::string_view> lines = SplitTextLines(text);
  if (lines.size() > kMaxTableRows)
    throw DataFileError(PathText(path), static_cast<long long>(kMaxTableRows) + 1, "",
                        "more lines than a table of the program has (over " + std::to_string(kMaxTableRows) + ")");
  // The table keeps only cells with text, so empty fields cost nothing however many a line has.
  size_t cells = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    for (size_t start = 0; start < lines[i].size();) {
      const size_t tab = std::min(lines[i].find('\t', start), lines[i].size());
      cells += tab > start;
      start = tab + 1;
    }
    if (cells > kMaxTableCells)
      throw DataFileError(PathText(path), static_cast<long long>(i) + 1, "",
                          "more cells with text than a table of the program has (over " +
                              std::to_string(kMaxTableCells) + ")");
  }
}

void ReadTableFileText(Table& table, std::string_view text) {
  const std::vector<std::string_view> lines = SplitTextLines(text);
  // Rows and columns grow at once for all lines and for the rest of a line, as the lines
  // would grow them one at a time: views then follow one change instead of one for each.
  table.SetRowCount(std::max(table.RowCount(), ClampedCount(lines.size())));
  int row = 0;
  for (std::string_view line : lines) {
    int col = 0;
    size_t start = 0;
    while (start < line.size()) {
      if (col >= table.ColCount()) table.SetColCount(ClampedCount(col + FieldCount(line.substr(start))));
      size_t tab = line.find('\t', start);
      if (tab == std::string_view::npos) tab = line.size();
      table.SetCell(col, row, std::string(line.substr(start, tab - start)));
      ++col;
      start = tab + 1;
    }
    ++row;
  }
}

void SaveTableFile(const Table& table, const std::filesystem::path& path) {
  WriteFileReplacing(path, TableFileBytes(table));
}

void LoadTableFile(Table& table, const std::filesystem::path& path) {
  std::string text = ReadWholeFile(path);
  CheckTableShape(text, path);
  ReadTableFileText(table, text);
}

}  // namespace vexmora
