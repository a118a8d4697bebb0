/*
 * Loads table files in two stages: the whole text is read and checked in memory, and only then
 * handed to ReadTableFileText with the table. A check that throws therefore leaves the table
 * untouched. The definition file also needs a typed row, which its header cannot show.
 * RunNamingCells serves later steps that convert cells to numbers, by turning a failing cell's
 * table, row and column back into a file, line and column name.
 */
#include "StartupFiles.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "Errors.h"
#include "FileIo.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "TableFile.h"
#include "TextCodec.h"

namespace vexmora {

namespace fs = std::filesystem;

namespace {

// The line of the byte at `offset`, counted from 1 as the table file's line ends count.
long long LineOf(std::string_view text, size_t offset) {
  long long line = 1;
  for (size_t i = 0; i < offset; ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++line;
  return line;
}

// Table files hold text: a control byte other than TAB, CR and LF means some other file.
void CheckIsText(std::string_view text, const fs::path& path) {
  for (size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, a byte from 80h up would compare as negative and be taken for a
    // control byte; the cast prevents that.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 || byte == '\t' || byte == '\r' || byte == '\n') continue;
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", byte);
    throw DataFileError(PathText(path), LineOf(text, i), "", std::string("the byte ") + hex + "h is not text");
  }
}

// Field `index` of a line, as the loader splits it; empty where the line has none.
std::string_view Field(std::string_view line, size_t index) {
  size_t start = 0;
  for (size_t f = 0; f < index; ++f) {
    const size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) return {};
    start = tab + 1;
  }
  // In the last field find gives npos; npos - start is still at least the length left, and substr
  // cuts it to the line's end.
  return line.substr(start, line.find('\t', start) - start);
}

void CheckHeader(const std::vector<std::string_view>& lines, std::span<const char* const> header,
                 const fs::path& path) {
  const std::string_view first = lines.empty() ? std::string_view() : lines.front();
  // Only the columns named in `header` are compared, so further columns after them pass. An empty
  // file fails at the first name.
  for (size_t c = 0; c < header.size(); ++c) {
    const std::string_view found = Field(first, c);
    if (found != header[c])
      throw DataFileError(
          PathText(path), 1, header[c],
          "the header must read \"" + std::string(header[c]) + "\", not " + QuotedText(std::string(found)));
  }
}

}  // namespace

void LoadDefinitionTable(Table& Datagrid, const fs::path& path) {
  const std::string text = ReadWholeFile(path);
  CheckIsText(text, path);
  CheckTableShape(text, path);
  const std::vector<std::string_view> lines = SplitTextLines(text);
  CheckHeader(lines, kDefinitionHeader, path);
  bool typed = false;
  for (size_t k = 1; k < lines.size() && !typed; ++k) {
    const std::string_view type = Field(lines[k], DefCol::Type);
    typed = type == kTypeOption || type == kTypeScalar;
  }
  if (!typed)
    throw DataFileError(PathText(path), 2, kDefinitionHeader[DefCol::Type],
                        "no row from here on has the type \"opt\" or \"scl\"");
  ReadTableFileText(Datagrid, text);
}

void LoadOptionLists(Table& OptGrid, const fs::path& path) {
  const std::string text = ReadWholeFile(path);
  CheckIsText(text, path);
  CheckTableShape(text, path);
  ReadTableFileText(OptGrid, text);
}

void LoadFullRandomList(Table& RndGrid, const fs::path& path) { LoadHeadedTable(RndGrid, path, kRandomListHeader); }

void LoadHeadedTable(Table& table, const fs::path& path, std::span<const char* const> header) {
  const std::string text = ReadWholeFile(path);
  CheckHeadedText(text, path, header);
  ReadTableFileText(table, text);
}

void CheckHeadedText(std::string_view text, const fs::path& path, std::span<const char* const> header) {
  CheckIsText(text, path);
  CheckTableShape(text, path);
  CheckHeader(SplitTextLines(text), header, path);
}

void RunNamingCells(std::initializer_list<TableSource> sources, const std::function<void()>& work) {
  try {
    work();
  } catch (const CellConversionError& e) {
    for (const TableSource& source : sources) {
      // Tables are matched by address, so a source must refer to the very object `work` uses, not
      // to a copy.
      if (&source.table != &e.table()) continue;
      const size_t col = static_cast<size_t>(e.col());
      throw DataFileError(PathText(source.path), e.row() + 1LL, col < source.header.size() ? source.header[col] : "",
                          e.what());
    }
    // The cell belongs to none of the sources, so the original error goes on unchanged.
    throw;
  }
}

}  // namespace vexmora
