/*
 * Writes the addresses and record places of the value rows to a tab-separated text file, reads
 * such a file back, compares it with the tables in use and imports the differences. AddressFileOf
 * gathers the rows and AddressFileBytes lays them out; Parser takes the same layout apart and
 * throws at the first thing that does not fit. DiffAddressFile matches file rows to table rows by
 * headings and name, and AddressDiffText puts the outcome into words. ImportAddressFile runs that
 * diff on freshly read tables, changes them in memory, then writes the tables and after them the
 * row statuses.
 */
#include "AddressFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>

#include "AddressCheck.h"
#include "Errors.h"
#include "FileIo.h"
#include "IntegerText.h"
#include "RowHeadings.h"
#include "ParameterTables.h"
#include "RecordLayout.h"
#include "StartupFiles.h"
#include "TableFile.h"
#include "TextCodec.h"

#ifndef VEXMORA_PROGRAM_VERSION
// Used when the build does not define the version itself; the text ends up in the file's Program
// line.
#define VEXMORA_PROGRAM_VERSION "unknown"
#endif

namespace vexmora {

namespace {

// The lines before the rows: what the file is, then three named values, then the columns.
constexpr std::array<const char*, 3> kHeaderKeys = {"Instrument", "Date", "Program"};
// A plain enum inside a struct keeps the names scoped yet usable as int indexes. Their order must
// match kColumns, and Count is the number of cells a row's line must hold.
struct FileCol {
  enum : int { Nr, Name, Headings, One, Two, Byte, Bit, Bits, Status, Since, Count };
};
constexpr std::array<const char*, FileCol::Count> kColumns = {"Nr.",  "Name", "Headings", "1",      "2",
                                                              "Byte", "Bit",  "Bits",     "Status", "Since"};
constexpr int kFirstRowLine = 2 + static_cast<int>(kHeaderKeys.size()) + 1;  // counted from 1
// How many rows a message names before it says how many more.
constexpr size_t kRowsNamed = 20;

// The last cell gets its TAB too, because Parser::Cells refuses a line without it.
std::string Line(const std::vector<std::string>& cells) {
  std::string text;
  for (const std::string& cell : cells) text += cell + '\t';
  return text + "\r\n";
}

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Decimal digits only, as this program writes numbers: no sign, no hex, no spaces.
bool StrictNumber(std::string_view text, int32_t& value) {
  // Six digits at most keep the value at 999999 or below, so the sum cannot overflow an int32_t.
  if (text.empty() || text.size() > 6) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// FileStamp's "2026-12-22 141200".
bool IsStamp(std::string_view text) {
  constexpr std::string_view kForm = "0000-00-00 000000";
  if (text.size() != kForm.size()) return false;
  // A 0 in the form stands for any digit, while the dashes and the space must match themselves.
  for (size_t i = 0; i < text.size(); ++i)
    if (kForm[i] == '0' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != kForm[i]) return false;
  return true;
}

// A byte no text of the program holds: the control characters but TAB, CR and LF, and the five
// that Windows-1252 leaves undefined.
bool IsControlByte(unsigned char c) {
  if (c == '\t' || c == '\r' || c == '\n') return false;
  return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

std::string HexByte(unsigned char c) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{kDigits[c >> 4], kDigits[c & 0xF]};
}

std::optional<RecordPlace> PlaceOfLayoutRow(const Table& LayoutGrid, int l) {
  // Row 0 is how a caller says that there is no layout line. A cell that does not read as an
  // integer gives no place at all rather than part of one.
  if (l <= 0) return std::nullopt;
  RecordPlace place;
  if (!TryReadInteger(LayoutGrid.Cell(LayoutCol::Byte, l), place.byte) ||
      !TryReadInteger(LayoutGrid.Cell(LayoutCol::Bit, l), place.bit) ||
      !TryReadInteger(LayoutGrid.Cell(LayoutCol::Bits, l), place.bits))
    return std::nullopt;
  return place;
}

// Record.dat's rows by the definition row they name.
std::map<std::string, int> LayoutRows(const Table& LayoutGrid) {
  std::map<std::string, int> rows;
  // When two lines name the same row, emplace keeps the first.
  for (int l = 1; l <= LayoutGrid.LastRow(); ++l) rows.emplace(LayoutGrid.Cell(LayoutCol::Nr, l), l);
  return rows;
}

// Builds the table's side of a row in the form Parser::Row gives the file's side, so that
// DiffAddressFile can compare the two. The address cells keep their case here, unlike those read
// from a file.
AddressFileRow RowInUse(const Table& Datagrid, const Table& LayoutGrid, const std::map<std::string, int>& layoutRows,
                        int r, const RowStatuses& statuses) {
  AddressFileRow row;
  row.nr = r;
  row.name = Datagrid.Cell(DefCol::Name, r);
  const std::vector<std::string> headings = HeadingsAbove(Datagrid, r);
  for (const std::string& h : headings) row.headings += (row.headings.empty() ? "" : ", ") + h;
  row.one = Datagrid.Cell(DefCol::Address1, r);
  row.two = Datagrid.Cell(DefCol::Address2, r);
  // Looked up by the text of the Nr. cell and not by r, since that text is the key LayoutRows
  // uses. A row that is missing there passes 0 and gets no place.
  const auto l = layoutRows.find(Datagrid.Cell(DefCol::Nr, r));
  row.place = PlaceOfLayoutRow(LayoutGrid, l == layoutRows.end() ? 0 : l->second);
  row.status = StatusOfRow(statuses, Datagrid, r);
  return row;
}

std::string PlaceText(const std::optional<RecordPlace>& place) {
  if (!place) return "none";
  return "Byte " + IntegerText(place->byte) + " Bit " + IntegerText(place->bit) + " Bits " + IntegerText(place->bits);
}

std::string Counted(size_t n, const char* one, const char* many) { return std::to_string(n) + ' ' + (n == 1 ? one : many); }

// Holds only the source name that goes into each error. Refuse throws and never returns, so code
// after a check can take the checked thing as given. Line numbers count from 1 throughout.
struct Parser {
  std::string source;

  [[noreturn]] void Refuse(int line, const std::string& why) const { throw DataFileError(source, line, "", why); }
  [[noreturn]] void Refuse(int line, int col, const std::string& why) const {
    throw DataFileError(source, line, kColumns[static_cast<size_t>(col)], why);
  }

  std::vector<std::string> Cells(std::string_view line, int number, size_t count) const {
    // Without this test the loop below would silently drop any text after the last TAB.
    if (line.empty() || line.back() != '\t')
      Refuse(number, "a line must end with a TAB after its last cell, as the program writes it");
    std::vector<std::string> cells;
    size_t start = 0;
    // Neighbouring TABs give an empty cell, so a, TAB, TAB, b, TAB yields three cells and the
    // count still holds.
    for (size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
      cells.emplace_back(line.substr(start, tab - start));
      start = tab + 1;
    }
    if (cells.size() != count)
      Refuse(number, "holds " + std::to_string(cells.size()) + " cells where " + std::to_string(count) + " belong");
    return cells;
  }

  AddressFileRow Row(std::string_view text, int number) const {
    const std::vector<std::string> cells = Cells(text, number, FileCol::Count);
    AddressFileRow row;
    row.line = number;
    int32_t nr = 0;
    if (!StrictNumber(cells[FileCol::Nr], nr) || nr < 1)
      Refuse(number, FileCol::Nr, QuotedText(cells[FileCol::Nr]) + " is not a row number");
    row.nr = nr;
    row.name = cells[FileCol::Name];
    // Headings and name are all that DiffAddressFile has to find the table row by.
    if (row.name.empty()) Refuse(number, FileCol::Name, "a row needs its name");
    row.headings = cells[FileCol::Headings];
    for (int col : {int{FileCol::One}, int{FileCol::Two}}) {
      const std::string problem = AddressCellProblem(cells[static_cast<size_t>(col)]);
      if (!problem.empty()) Refuse(number, col, problem);
    }
    // With one case, 1a and 1A count as the same address, both in Parse's test for repeats and
    // against the tables.
    row.one = Upper(cells[FileCol::One]);
    row.two = Upper(cells[FileCol::Two]);
    // Three empty cells mean a row without a place. If only some are empty, StrictNumber turns
    // down the empty one: 12, empty, 3 is refused at Bit.
    const bool noPlace = cells[FileCol::Byte].empty() && cells[FileCol::Bit].empty() && cells[FileCol::Bits].empty();
    if (!noPlace) {
      RecordPlace place;
      // In the order of the columns, so that col - FileCol::Byte picks the member: 0 for Byte, 1
      // for Bit, 2 for Bits.
      int32_t* values[] = {&place.byte, &place.bit, &place.bits};
      for (int col = FileCol::Byte; col <= FileCol::Bits; ++col)
        if (!StrictNumber(cells[static_cast<size_t>(col)], *values[col - FileCol::Byte]))
          Refuse(number, col,
                 QuotedText(cells[static_cast<size_t>(col)]) +
                     " is not a whole number (Byte, Bit and Bits are all three numbers, or all three empty)");
      row.place = place;
    }
    const std::optional<RowStatusKind> kind = RowStatusFromWord(cells[FileCol::Status]);
    if (!kind) Refuse(number, FileCol::Status, QuotedText(cells[FileCol::Status]) + " is not guessed, learnt or confirmed");
    row.status.kind = *kind;
    row.status.since = cells[FileCol::Since];
    // An empty time is accepted, as a status need not carry one.
    if (!row.status.since.empty() && !IsStamp(row.status.since))
      Refuse(number, FileCol::Since, QuotedText(row.status.since) + " is not a time such as 2026-12-22 141200");
    return row;
  }

  AddressFile Parse(std::string_view text) const {
    int line = 1;
    // The whole text is scanned before it is split, so a binary file is refused as such and not
    // with a complaint about its cells.
    for (unsigned char c : text) {
      if (c == '\n') ++line;
      if (IsControlByte(c))
        Refuse(line, "holds the byte " + HexByte(c) + "h, which no text holds: this is not an address file");
    }
    const std::vector<std::string_view> lines = SplitTextLines(text);
    const std::vector<std::string> title = {kAddressFileTitle, kAddressFileVersion};
    // The test for no lines has to come first, since lines[0] needs one. A first line with another
    // number of cells is already refused inside Cells, with its own message.
    if (lines.empty() || Cells(lines[0], 1, 2) != title) {
      Refuse(1, "not an address file: the first line is not \"" + std::string(kAddressFileTitle) + "\", version " +
                    kAddressFileVersion);
    }
    AddressFile file;
    file.source = source;
    // In the order of kHeaderKeys; the two are walked with the same index.
    std::string* values[] = {&file.instrument, &file.date, &file.program};
    for (size_t k = 0; k < kHeaderKeys.size(); ++k) {
      const int number = static_cast<int>(k) + 2;
      if (lines.size() <= k + 1) Refuse(number, "the file ends before its header does");
      const std::vector<std::string> cells = Cells(lines[k + 1], number, 2);
      if (cells[0] != kHeaderKeys[k]) Refuse(number, "the header's line " + std::string(kHeaderKeys[k]) + " belongs here");
      *values[k] = cells[1];
    }
    if (!IsStamp(file.date)) Refuse(3, QuotedText(file.date) + " is not a time such as 2026-12-22 141200");
    const int columnsLine = kFirstRowLine - 1;
    if (lines.size() < static_cast<size_t>(columnsLine) ||
        Cells(lines[static_cast<size_t>(columnsLine - 1)], columnsLine, FileCol::Count) !=
            std::vector<std::string>(kColumns.begin(), kColumns.end()))
      Refuse(columnsLine, "the column names \"Nr., Name, Headings, 1, 2, Byte, Bit, Bits, Status, Since\" belong here");

    // Rows that clash refuse the whole file: which of the two is meant cannot be known.
    std::map<std::string, int> keys, numbers, addresses;
    for (size_t i = static_cast<size_t>(kFirstRowLine - 1); i < lines.size(); ++i) {
      const int number = static_cast<int>(i) + 1;
      AddressFileRow row = Row(lines[i], number);
      // Each of the three maps holds the line where a value was first seen. A failed emplace
      // leaves that entry in place, so it->second is the earlier line for the message.
      if (const auto [it, fresh] = keys.emplace(row.Key(), number); !fresh)
        Refuse(number, "\"" + row.Key() + "\" is given twice, on line " + std::to_string(it->second) + " and here");
      if (const auto [it, fresh] = numbers.emplace(std::to_string(row.nr), number); !fresh)
        Refuse(number, FileCol::Nr, "row " + std::to_string(row.nr) + " is given twice, on line " +
                                        std::to_string(it->second) + " and here");
      // The space keeps the two cells apart: 1 with 23 and 12 with 3 give different keys.
      if (const auto [it, fresh] = addresses.emplace(row.one + ' ' + row.two, number); !fresh)
        Refuse(number, FileCol::One, "the same address " + row.one + " " + row.two + " as line " +
                                         std::to_string(it->second));
      file.rows.push_back(std::move(row));
    }
    if (file.rows.empty()) Refuse(kFirstRowLine, "the file holds no rows");
    return file;
  }
};

}  // namespace

std::string ProgramVersionText() { return std::string("Vexmora Editor ") + VEXMORA_PROGRAM_VERSION; }

// The readable values come first, then the bytes that BuildInquiryReply makes from the same reply,
// as hex pairs.
std::string InstrumentText(const InquiryReply& reply) {
  std::string text = "Triton version " + VersionText(reply.version) + ", channel " + std::to_string(reply.channel) +
                     ", inquiry reply";
  for (uint8_t b : BuildInquiryReply(reply)) text += ' ' + HexByte(b);
  return text;
}

// `instrument` stays empty, since the tables do not tell it.
AddressFile AddressFileOf(const Table& Datagrid, const Table& LayoutGrid, const RowStatuses& statuses) {
  AddressFile file;
  file.date = FileStamp();
  file.program = ProgramVersionText();
  const std::map<std::string, int> layoutRows = LayoutRows(LayoutGrid);
  for (int r : ValueRows(Datagrid)) file.rows.push_back(RowInUse(Datagrid, LayoutGrid, layoutRows, r, statuses));
  return file;
}

// Works from the files on disk, so edits held only in memory are not in the result.
AddressFile AddressFileOf(const DataFiles& data) {
  Table Datagrid = NewDefinitionTable();
  LoadDefinitionTable(Datagrid, data.File("Data2.dat"));
  Table LayoutGrid(LayoutCol::Count, 1);
  LoadHeadedTable(LayoutGrid, data.File("Record.dat"), kRecordLayoutHeader);
  return AddressFileOf(Datagrid, LayoutGrid, ReadRowStatuses(data));
}

// The mirror of Parser::Parse: the order of lines and columns and the closing TABs must change in
// both together, or the program refuses its own files.
std::string AddressFileBytes(const AddressFile& file) {
  std::string bytes = Line({kAddressFileTitle, kAddressFileVersion});
  bytes += Line({kHeaderKeys[0], file.instrument});
  bytes += Line({kHeaderKeys[1], file.date});
  bytes += Line({kHeaderKeys[2], file.program});
  bytes += Line(std::vector<std::string>(kColumns.begin(), kColumns.end()));
  for (const AddressFileRow& row : file.rows) {
    // A row without a place gives three empty cells, which Parser::Row reads back as no place.
    const auto number = [&](int32_t RecordPlace::*field) { return row.place ? IntegerText((*row.place).*field) : ""; };
    bytes += Line({std::to_string(row.nr), row.name, row.headings, row.one, row.two, number(&RecordPlace::byte),
                   number(&RecordPlace::bit), number(&RecordPlace::bits), RowStatusWord(row.status.kind),
                   row.status.since});
  }
  return bytes;
}

AddressFile ParseAddressFile(std::string_view text, const std::string& source) { return Parser{source}.Parse(text); }

AddressFile ReadAddressFile(const std::filesystem::path& path) {
  const std::string text = ReadWholeFile(path, kAddressFileCap);
  return ParseAddressFile(text, PathText(path));
}

// Throws a FileError when a row of the file has no single match, so a diff never covers just part
// of a file. The file's row number plays no part in matching: a row that is 12 in the file and 14
// in the tables is still found.
AddressDiff DiffAddressFile(const AddressFile& file, const Table& Datagrid, const Table& LayoutGrid) {
  std::map<std::string, int> rowOf;
  std::set<std::string> twice;  // tables whose rows share a place and name cannot be matched there
  const std::vector<int> valueRows = ValueRows(Datagrid);
  // InstrumentPlace has to give the same text as AddressFileRow::Key for the same row, or nothing
  // would match.
  for (int r : valueRows)
    if (!rowOf.emplace(InstrumentPlace(Datagrid, r), r).second) twice.insert(InstrumentPlace(Datagrid, r));
  std::vector<std::string> unknown;
  std::vector<std::pair<int, const AddressFileRow*>> matched;
  for (const AddressFileRow& row : file.rows) {
    const auto it = rowOf.find(row.Key());
    if (it == rowOf.end() || twice.count(row.Key()))
      unknown.push_back("line " + std::to_string(row.line) + " \"" + row.Key() + "\"");
    else
      matched.emplace_back(it->second, &row);
  }
  if (!unknown.empty()) {
    std::string text = file.source + ": " + Counted(unknown.size(), "row is", "rows are") +
                       " not in the tables in use (a row is known by its headings and name): ";
    // 23 unknown rows give 20 names followed by "and 3 more".
    for (size_t i = 0; i < unknown.size() && i < kRowsNamed; ++i) text += (i ? ", " : "") + unknown[i];
    if (unknown.size() > kRowsNamed) text += " and " + std::to_string(unknown.size() - kRowsNamed) + " more";
    throw FileError(text);
  }
  // The file may list its rows in any order; sorting puts the changes into the order of the table.
  std::sort(matched.begin(), matched.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  AddressDiff diff;
  // Relies on each file row having a table row of its own, which Parse ensures by refusing
  // repeated keys: 367 value rows with 360 matched leave 7.
  diff.notInFile = valueRows.size() - matched.size();
  const std::map<std::string, int> layoutRows = LayoutRows(LayoutGrid);
  for (const auto& [r, row] : matched) {
    // Empty statuses will do, because the status is not compared: a row that differs only there is
    // no change.
    AddressChange change{r, RowInUse(Datagrid, LayoutGrid, layoutRows, r, {}), *row};
    change.address = Upper(change.now.one) != row->one || Upper(change.now.two) != row->two;
    change.place = change.now.place != row->place;
    if (!change.address && !change.place) continue;
    // The flags add as 0 or 1, so a row that differs in both counts once in each total.
    diff.addresses += change.address;
    diff.places += change.place;
    diff.changes.push_back(std::move(change));
  }
  return diff;
}

AddressDiff DiffAddressFile(const AddressFile& file, const DataFiles& data) {
  Table Datagrid = NewDefinitionTable();
  LoadDefinitionTable(Datagrid, data.File("Data2.dat"));
  Table LayoutGrid(LayoutCol::Count, 1);
  LoadHeadedTable(LayoutGrid, data.File("Record.dat"), kRecordLayoutHeader);
  return DiffAddressFile(file, Datagrid, LayoutGrid);
}

std::string AddressDiffText(const AddressDiff& diff) {
  const std::string stay =
      diff.notInFile == 0 ? ""
                          : "; " + Counted(diff.notInFile, "value row", "value rows") +
                                " of the tables " + (diff.notInFile == 1 ? "is" : "are") +
                                " not in the file and stay as they are";
  if (diff.Empty()) return "Nothing differs from the tables in use" + stay + ".\n";
  std::string text;
  if (diff.addresses > 0) text += Counted(diff.addresses, "address", "addresses");
  if (diff.addresses > 0 && diff.places > 0) text += " and ";
  if (diff.places > 0) text += Counted(diff.places, "record place", "record places");
  // Singular only for a total of one: 1 address and 1 record place make 2 and take "differ".
  text += (diff.addresses + diff.places == 1 ? " differs" : " differ");
  text += " from the tables in use: rows ";
  // This list stops at 20 numbers, while the lines after it still show each change in full.
  for (size_t i = 0; i < diff.changes.size() && i < kRowsNamed; ++i)
    text += (i ? ", " : "") + std::to_string(diff.changes[i].row);
  if (diff.changes.size() > kRowsNamed) text += ", ...";
  text += stay + ".\n";
  for (const AddressChange& c : diff.changes) {
    text += "  row " + std::to_string(c.row) + " \"" + c.now.Key() + "\":";
    if (c.address) text += " address " + c.now.one + " " + c.now.two + " -> " + c.file.one + " " + c.file.two;
    if (c.address && c.place) text += ";";
    if (c.place) text += " record place " + PlaceText(c.now.place) + " -> " + PlaceText(c.file.place);
    text += '\n';
  }
  return text;
}

// Returns without writing when nothing differs. Up to WriteAppliedTables the changes exist in
// memory only, so an exception before it leaves the files as they were.
AddressImport ImportAddressFile(const DataFiles& data, const AddressFile& file, const std::string& stamp) {
  TablesToApply tables = ReadTablesToApply(data);
  AddressImport result;
  // Compared anew with the tables just read, so the import does not depend on a diff taken
  // earlier, when the tables may have been different.
  result.diff = DiffAddressFile(file, tables.Datagrid, tables.LayoutGrid);
  if (result.diff.Empty()) return result;
  // Read before anything is written: a status list that cannot be read stops the import whole.
  RowStatuses statuses = ReadRowStatuses(data);
  const std::map<std::string, int> layoutRows = LayoutRows(tables.LayoutGrid);
  CaptureApplied applied;
  for (const AddressChange& c : result.diff.changes) {
    if (c.address) {
      tables.Datagrid.SetCell(DefCol::Address1, c.row, c.file.one);
      tables.Datagrid.SetCell(DefCol::Address2, c.row, c.file.two);
      applied.rows.push_back(c.row);
    }
    if (c.place) {
      // A row without a line in Record.dat has nowhere to keep a place, so one such row ends the
      // whole import, including address changes already made in memory.
      const auto l = layoutRows.find(tables.Datagrid.Cell(DefCol::Nr, c.row));
      if (l == layoutRows.end())
        throw FileError(PathText(data.File("Record.dat")) + ": row " + std::to_string(c.row) +
                        " has no line; nothing was applied");
      // A file row without a place empties the three cells, which PlaceOfLayoutRow then takes for
      // no place.
      const auto cell = [&](int32_t RecordPlace::*field) { return c.file.place ? IntegerText((*c.file.place).*field) : ""; };
      tables.LayoutGrid.SetCell(LayoutCol::Byte, l->second, cell(&RecordPlace::byte));
      tables.LayoutGrid.SetCell(LayoutCol::Bit, l->second, cell(&RecordPlace::bit));
      tables.LayoutGrid.SetCell(LayoutCol::Bits, l->second, cell(&RecordPlace::bits));
      applied.placed.push_back(c.row);
    }
  }
  result.applied = WriteAppliedTables(data, tables, std::move(applied), stamp);
  // With problems reported the statuses stay untouched, so no row is marked for a change that may
  // not have reached the tables.
  if (!result.applied.problems.empty()) return result;
  // The tables are written: the rows changed take what the file knows of them.
  for (const AddressChange& c : result.diff.changes)
    MarkRows(statuses, tables.Datagrid, {c.row}, c.file.status.kind, c.file.status.since);
  // Written once, after all changed rows are marked. A row without a change keeps its status, even
  // where the file gives another.
  WriteRowStatuses(data, statuses);
  return result;
}

}  // namespace vexmora
