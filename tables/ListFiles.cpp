#include "ListFiles.h"

#include <span>
#include <string>

#include "Errors.h"
#include "FileIo.h"
#include "IntegerText.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "StartupFiles.h"
#include "TableFile.h"
#include "TextCodec.h"

namespace vexmora {

namespace fs = std::filesystem;

namespace {

// What a list file must be before a byte of it is read: a file, not a folder or a device,
// not empty, and no larger than any list. A missing file is left to ReadWholeFile. The size is
// checked here for the list's own words; the read is capped as well, for a file that grows.
void CheckListFile(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // What is not a file at all is said as every reader says it.
  if (ec || !fs::is_regular_file(status)) return;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return;
  if (size == 0) throw FileError(PathText(path) + " is empty: a list file begins with its header");
  if (size > kListFileLimit)
    throw FileOpenError(PathText(path),
                        "it is larger than " + std::to_string(kListFileLimit >> 20) + " MB, more than any list holds");
}

// The file's text in a table of its own, at least as wide as its header; `blankLast` gives
// it the blank last row that the lists' commands stop before.
Table ReadListText(const fs::path& path, std::span<const char* const> header, bool blankLast) {
  CheckListFile(path);
  const std::string text = ReadWholeFile(path, static_cast<size_t>(kListFileLimit));
  CheckHeadedText(text, path, header);
  Table list(static_cast<int>(header.size()), 1);
  ReadTableFileText(list, text);
  if (blankLast) {
    bool lastHoldsText = false;
    for (int c = 0; c < list.ColCount() && !lastHoldsText; ++c) lastHoldsText = !list.Cell(c, list.LastRow()).empty();
    if (lastHoldsText || list.RowCount() == 1) list.AppendRow();
  }
  return list;
}

// Every row's "Number" is a whole number or empty: the commands read it as the parameter's row.
void CheckNumbers(const Table& list, int col, const fs::path& path, std::span<const char* const> header) {
  for (int r = 1; r <= list.LastRow(); ++r) {
    const std::string& text = list.Cell(col, r);
    int32_t value = 0;
    if (!text.empty() && !TryReadInteger(text, value))
      throw DataFileError(PathText(path), r + 1LL, header[static_cast<size_t>(col)], ConversionError(text).what());
  }
}

}  // namespace

Table ReadRandomListFile(const fs::path& path) {
  Table list = ReadListText(path, kRandomListHeader, true);
  CheckNumbers(list, RndCol::Number, path, kRandomListHeader);
  return list;
}

Table ReadCleanUpListFile(const fs::path& path) {
  Table list = ReadListText(path, kCleanUpListHeader, true);
  CheckNumbers(list, CleanCol::Number, path, kCleanUpListHeader);
  return list;
}

Table ReadCaptureTableFile(const fs::path& path) {
  Table SyxGrid = ReadListText(path, kDefinitionHeader, false);
  AddCaptureColumns(SyxGrid);
  return SyxGrid;
}

}  // namespace vexmora
