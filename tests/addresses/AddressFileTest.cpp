// Address files: what a folder's tables export reads back the same; imported into a fresh copy
// of the shipped folder they change exactly the rows that differ, keep the old tables under
// dated names and bring the rows' status along; a file of an earlier table shape applies by
// the rows' names; a damaged or hostile file is refused whole and writes nothing.
#include <gtest/gtest.h>

#include "AddressFile.h"
#include "AddressFiles.h"
#include "Errors.h"
#include "FileIo.h"
#include "TempDir.h"

namespace vexmora {
namespace {

using test::DataCopy;
using test::kHighLevel;
using test::kLowLevel;

// The rows of two files, which must be the same (where each was read from aside).
void ExpectSameRows(const AddressFile& a, const AddressFile& b) {
  ASSERT_EQ(a.rows.size(), b.rows.size());
  for (size_t i = 0; i < a.rows.size(); ++i) EXPECT_EQ(a.rows[i], b.rows[i]) << "row " << a.rows[i].nr;
}

const AddressFileRow& RowOf(const AddressFile& file, int nr) {
  for (const AddressFileRow& row : file.rows)
    if (row.nr == nr) return row;
  throw std::runtime_error("no row " + std::to_string(nr));
}

TEST(AddressFile, WhatAFolderExportsAfterALearnReadsBackTheSame) {
  DataCopy copy;
  test::LearnSwapped(copy.data);
  AddressFile file = AddressFileOf(DataFilesIn(copy.data));
  file.instrument = InstrumentText(InquiryReply{3, {1, 5, 0, 0}});
  EXPECT_EQ(file.instrument, "Triton version 1.05, channel 3, inquiry reply F0 7E 02 06 02 42 50 00 05 00 01 05 00 00 F7");
  const std::string bytes = AddressFileBytes(file);
  EXPECT_TRUE(bytes.starts_with("Vexmora address table\t1\t\r\nInstrument\tTriton version 1.05"));
  EXPECT_NE(bytes.find("\r\nProgram\tVexmora Editor "), std::string::npos);

  const AddressFile read = ParseAddressFile(bytes, "learnt.txt");
  ExpectSameRows(read, file);
  EXPECT_EQ(read.instrument, file.instrument);
  EXPECT_EQ(read.date, file.date);
  EXPECT_EQ(read.program, ProgramVersionText());
  EXPECT_EQ(read.rows.size(), 367u);  // every value row of the shipped table
  // The learnt rows with what was learnt and since when; the rest as shipped, guesses.
  const AddressFile shipped = AddressFileOf(DataFilesIn(std::filesystem::path(VEXMORA_DATA_DIR) / "Data"));
  for (auto [row, from] : {std::pair{kHighLevel, kLowLevel}, std::pair{kLowLevel, kHighLevel}}) {
    EXPECT_EQ(RowOf(read, row).one, RowOf(shipped, from).one);
    EXPECT_EQ(RowOf(read, row).place, RowOf(shipped, from).place);
    EXPECT_EQ(RowOf(read, row).status, (RowStatus{RowStatusKind::Learnt, test::kLearntSince}));
  }
  EXPECT_EQ(RowOf(read, 3).status, RowStatus{});
  EXPECT_EQ(RowOf(read, 3).headings, "Edit - Basic, Program - Basic");
  // A row outside the record (Drum Kit) has no place, and says so with three empty cells.
  EXPECT_EQ(RowOf(read, 4).place, std::nullopt);
  EXPECT_NE(bytes.find("\r\n4\tDrum Kit\tEdit - Basic, Program - Basic\t"), std::string::npos);
}

TEST(AddressFile, AnImportChangesExactlyTheRowsThatDifferAndKeepsTheOldTables) {
  DataCopy learnt, fresh;
  test::LearnSwapped(learnt.data);
  const AddressFile file = ParseAddressFile(AddressFileBytes(AddressFileOf(DataFilesIn(learnt.data))), "learnt.txt");
  const auto before = test::FolderBytes(fresh.data);

  const AddressDiff diff = DiffAddressFile(file, DataFilesIn(fresh.data));
  const std::string text = AddressDiffText(diff);
  EXPECT_TRUE(text.starts_with("2 addresses and 2 record places differ from the tables in use: rows 21, 26.\n")) << text;
  EXPECT_NE(text.find("\n  row 21 \"Edit - Basic, OSC - Basic, OSC1 Multisample: High Level\": address 0169 0000 -> "
                      "016D 0000; record place Byte 233 Bit 0 Bits 8 -> Byte 237 Bit 0 Bits 8\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(test::FolderBytes(fresh.data), before);  // the diff changes nothing

  const AddressImport done = ImportAddressFile(DataFilesIn(fresh.data), file, "2026-02-03 040506");
  EXPECT_TRUE(done.applied.problems.empty());
  EXPECT_EQ(done.applied.rows, (std::vector<int>{kHighLevel, kLowLevel}));
  EXPECT_EQ(done.applied.placed, (std::vector<int>{kHighLevel, kLowLevel}));
  // The tables are those of the learnt folder byte for byte, the old ones kept beside them.
  const auto after = test::FolderBytes(fresh.data);
  EXPECT_EQ(after.at("Data2.dat"), test::ReadBytes(learnt.data / "Data2.dat"));
  EXPECT_EQ(after.at("Record.dat"), test::ReadBytes(learnt.data / "Record.dat"));
  EXPECT_EQ(after.at("Data2 2026-02-03 040506.dat"), before.at("Data2.dat"));
  EXPECT_EQ(after.at("Record 2026-02-03 040506.dat"), before.at("Record.dat"));
  for (const auto& [name, bytes] : before) {
    if (name != "Data2.dat" && name != "Record.dat") {
      EXPECT_EQ(after.at(name), bytes) << name;
    }
  }
  EXPECT_EQ(after.size(), before.size() + 3);  // the two kept tables and the status list
  const RowStatuses statuses = ReadRowStatuses(DataFilesIn(fresh.data));
  EXPECT_EQ(statuses, ReadRowStatuses(DataFilesIn(learnt.data)));
  // Once imported, the same file finds nothing to change.
  EXPECT_TRUE(DiffAddressFile(file, DataFilesIn(fresh.data)).Empty());
  EXPECT_EQ(AddressDiffText(DiffAddressFile(file, DataFilesIn(fresh.data))), "Nothing differs from the tables in use.\n");
}

// A file written for the table's earlier shape, where the rows had other numbers and the rows
// new since were missing, applies by the rows' names; the new rows stay as they are.
TEST(AddressFile, AFileOfAnEarlierTableShapeAppliesByTheRowsNames) {
  DataCopy learnt, fresh;
  test::LearnSwapped(learnt.data);
  AddressFile file = AddressFileOf(DataFilesIn(learnt.data));
  // Rows 565 and 570 are new since the earlier shape (Moved.dat); every other row is renumbered.
  std::erase_if(file.rows, [](const AddressFileRow& row) { return row.nr == 565 || row.nr == 570; });
  for (AddressFileRow& row : file.rows) row.nr = 1000 - row.nr;
  file = ParseAddressFile(AddressFileBytes(file), "earlier.txt");

  const AddressImport done = ImportAddressFile(DataFilesIn(fresh.data), file, "stamp");
  EXPECT_EQ(done.diff.notInFile, 2u);
  EXPECT_EQ(done.applied.rows, (std::vector<int>{kHighLevel, kLowLevel}));
  EXPECT_EQ(test::ReadBytes(fresh.data / "Data2.dat"), test::ReadBytes(learnt.data / "Data2.dat"));
  EXPECT_EQ(test::ReadBytes(fresh.data / "Record.dat"), test::ReadBytes(learnt.data / "Record.dat"));
  EXPECT_NE(AddressDiffText(done.diff).find("; 2 value rows of the tables are not in the file and stay as they are."),
            std::string::npos);
}

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Line 6 is the first row (Nr. 3, Oscillator Mode), line 7 the second (Nr. 4, Drum Kit).
std::vector<std::string> CellsOf(const std::string& line) {
  std::vector<std::string> cells;
  for (size_t start = 0, tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    cells.push_back(line.substr(start, tab - start));
  return cells;
}
std::string LineOf(const std::vector<std::string>& cells) {
  std::string line;
  for (const std::string& c : cells) line += c + '\t';
  return line;
}
void SetCell(std::vector<std::string>& lines, size_t line, size_t col, const std::string& text) {
  std::vector<std::string> cells = CellsOf(lines[line - 1]);
  cells.at(col) = text;
  lines[line - 1] = LineOf(cells);
}

TEST(AddressFile, ADamagedOrHostileFileIsRefusedWholeAndWritesNothing) {
  DataCopy learnt;
  test::LearnSwapped(learnt.data);
  const std::string good = AddressFileBytes(AddressFileOf(DataFilesIn(learnt.data)));
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;  // in the message, after the file's name
  };
  std::vector<Case> cases;
  const auto changed = [&](const char* what, const char* says, const std::function<void(std::vector<std::string>&)>& f) {
    std::vector<std::string> lines = SplitLines(good);
    f(lines);
    cases.push_back({what, JoinLines(lines), says});
  };
  cases.push_back({"huge", good + std::string(kAddressFileCap, 'x'), "it is larger than"});
  cases.push_back({"binary", std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10) + good, "line 1: holds the byte 7Fh"});
  changed("a NUL", "line 8: holds the byte 00h", [](auto& lines) { lines[7].insert(3, 1, '\0'); });
  changed("another file's header", "line 1: not an address file", [](auto& lines) { lines[0] = "Nr.\tName\t"; });
  changed("the same row twice", "is given twice, on line 6 and here", [](auto& lines) {
    lines.push_back(lines[5]);
    SetCell(lines, lines.size(), 0, "999");
    SetCell(lines, lines.size(), 3, "7F7F");
  });
  changed("two rows with one address", "column 1: the same address", [](auto& lines) {
    const std::vector<std::string> first = CellsOf(lines[5]);
    SetCell(lines, 7, 3, first[3]);
    SetCell(lines, 7, 4, first[4]);
  });
  changed("a name not in the tables", "1 row is not in the tables in use", [](auto& lines) {
    SetCell(lines, 7, 1, "Voice Assignment");
  });
  changed("a bad hex word", "line 6 column 2: '01G0' must be four hexadecimal digits",
          [](auto& lines) { SetCell(lines, 6, 4, "01G0"); });
  changed("a place half given", "line 6 column Bits: '' is not a whole number",
          [](auto& lines) { SetCell(lines, 6, 7, ""); });
  changed("a status of its own", "column Status: 'sure' is not guessed", [](auto& lines) { SetCell(lines, 6, 8, "sure"); });
  changed("a cell too many", "line 6: holds 11 cells where 10 belong", [](auto& lines) { lines[5] += "x\t"; });
  changed("no rows", "line 6: the file holds no rows", [](auto& lines) { lines.resize(5); });

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataCopy fresh;
    const auto before = test::FolderBytes(fresh.data);
    test::TempDir dir;
    const std::filesystem::path path = dir / "shared.txt";
    test::WriteBytes(path, c.bytes);
    try {
      ImportAddressFile(DataFilesIn(fresh.data), ReadAddressFile(path), "stamp");
      ADD_FAILURE() << "taken";
    } catch (const FileError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(path.string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
    EXPECT_EQ(test::FolderBytes(fresh.data), before);
  }
}

}  // namespace
}  // namespace vexmora
