#include "TableFile.h"

#include "FileIo.h"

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

void ReadTableFileText(Table& table, std::string_view text) {
  int row = 0;
  for (std::string_view line : SplitTextLines(text)) {
    if (row >= table.RowCount()) table.SetRowCount(table.RowCount() + 1);
    // The fields lie between TABs; a TAB that ends the line closes the last field and
    // opens no empty one, so "1\t\t" holds "1" and "", and the empty line holds nothing.
    int col = 0;
    size_t start = 0;
    for (;;) {
      size_t tab = line.find('\t', start);
      std::string_view field = line.substr(start, tab == std::string_view::npos ? line.npos : tab - start);
      if (tab == std::string_view::npos && field.empty()) break;
      if (col >= table.ColCount()) table.SetColCount(table.ColCount() + 1);
      table.SetCell(col, row, std::string(field));
      ++col;
      if (tab == std::string_view::npos) break;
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
  ReadTableFileText(table, text);
}

}  // namespace vexmora
