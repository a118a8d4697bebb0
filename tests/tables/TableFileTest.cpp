/*
 * Checks how a table becomes file text and how file text becomes a table again. Writing puts a TAB
 * after each cell and CR LF after each row, while reading also takes LF or CR alone, a missing
 * final TAB and lines of uneven length. Loading lays the text over what the table already holds:
 * it can add rows and columns, and cells that the text does not reach keep their old text. Tests
 * of the text rules work in memory through ReadTableFileText and TableFileBytes, and the others
 * save and load inside a temporary folder and compare raw bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Errors.h"
#include "TableFile.h"
#include "TempDir.h"

namespace vexmora {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Each cell carries its own column and row, so Filled(2, 2, "old") holds "old1,0" in column 1 of
// row 0. A cell that was kept or moved can then be told from its text alone.
Table Filled(int cols, int rows, const std::string& prefix) {
  Table t(cols, rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) t.SetCell(c, r, prefix + std::to_string(c) + "," + std::to_string(r));
  return t;
}

TEST(TableFile, WritesTheWorkedExampleByteForByte) {
  Table t(2, 2);
  t.SetCell(0, 0, "Nr.");
  t.SetCell(1, 0, "Name");
  t.SetCell(0, 1, "1");
  // Row 0 takes 3 + 1 + 4 + 1 bytes and its CR LF, row 1 takes "1", two TABs and CR LF, 16 in all.
  // The second TAB of row 1 stands for the empty cell.
  const std::string expected("\x4E\x72\x2E\x09\x4E\x61\x6D\x65\x09\x0D\x0A\x31\x09\x09\x0D\x0A", 16);
  EXPECT_EQ(TableFileBytes(t), expected);

  TempDir dir;
  SaveTableFile(t, dir / "t.dat");
  EXPECT_EQ(ReadBytes(dir / "t.dat"), expected);
}

TEST(TableFile, SaveAndLoadRoundTripKeepsEveryCellAndTheBytes) {
  Table t(3, 4);
  t.SetCell(0, 0, "Nr.");
  t.SetCell(1, 1, "\xE9t\xE9 \x80");  // 8-bit text survives as it is
  t.SetCell(0, 3, "1");               // a row ending in empty cells
  TempDir dir;
  SaveTableFile(t, dir / "a.dat");

  Table back(3, 4);
  LoadTableFile(back, dir / "a.dat");
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(back.Cell(c, r), t.Cell(c, r)) << c << "," << r;
  SaveTableFile(back, dir / "b.dat");
  EXPECT_EQ(ReadBytes(dir / "b.dat"), ReadBytes(dir / "a.dat"));
  // The texts take 3, 5 and 1 bytes, and each of the 4 rows adds three TABs and CR LF, so the file
  // has 9 + 20 = 29 bytes. Empty cells cost their TAB too.
  EXPECT_EQ(ReadBytes(dir / "a.dat").size(), t.Cell(0, 0).size() + t.Cell(1, 1).size() + 1 + 4 * (3 + 2));
}

std::string Lines(int count, const char* end) {
  std::string s;
  for (int i = 0; i < count; ++i) s += "L" + std::to_string(i) + "\t" + end;
  return s;
}

// Each case loads `text` into a table that already holds "old" texts and checks its size and cells.
struct LoadCase {
  const char* name;
  int cols, rows;
  std::string text;
  int wantCols, wantRows;
  // Column, row and expected text, in the order Table::Cell takes them; cells not listed here are
  // not checked.
  std::vector<std::tuple<int, int, std::string>> cells;
};

TEST(TableFile, LoadingRules) {
  // A TAB ends a field, so "1\t\t" fills two fields and the third column keeps "old2,0". An empty
  // line has no field and leaves its row alone, but still counts as a row. With the NUL, "d" would
  // have made a third row, so a count of 2 shows that reading stopped.
  const std::vector<LoadCase> cases = {
      {"40 lines into 2 rows", 1, 2, Lines(40, "\r\n"), 1, 40, {{0, 0, "L0"}, {0, 39, "L39"}}},
      {"3 lines into 40 rows", 1, 40, Lines(3, "\r\n"), 1, 40, {{0, 2, "L2"}, {0, 3, "old0,3"}, {0, 39, "old0,39"}}},
      {"a wider line widens every row",
       2,
       3,
       "a\tb\t\r\nc\td\te\tf\t\r\n",
       4,
       3,
       {{2, 1, "e"}, {3, 1, "f"}, {0, 0, "a"}, {2, 0, ""}, {3, 2, ""}, {0, 2, "old0,2"}}},
      {"a missing final TAB loads like the TAB", 2, 1, "x\ty", 2, 1, {{0, 0, "x"}, {1, 0, "y"}}},
      {"1 TAB TAB gives 1 and the empty text", 3, 1, "1\t\t\r\n", 3, 1, {{0, 0, "1"}, {1, 0, ""}, {2, 0, "old2,0"}}},
      {"an empty line keeps its row", 1, 3, "a\r\n\r\nc\r\n", 1, 3, {{0, 0, "a"}, {0, 1, "old0,1"}, {0, 2, "c"}}},
      {"LF only", 2, 2, "a\tb\t\nc\td\t\n", 2, 2, {{1, 0, "b"}, {0, 1, "c"}}},
      {"CR only", 1, 1, "a\rb\r", 1, 2, {{0, 0, "a"}, {0, 1, "b"}}},
      {"LF CR is two line ends", 1, 3, "a\n\rc\n", 1, 3, {{0, 0, "a"}, {0, 1, "old0,1"}, {0, 2, "c"}}},
      {"an empty file changes nothing", 2, 2, "", 2, 2, {{0, 0, "old0,0"}, {1, 1, "old1,1"}}},
      {"a NUL ends the text", 1, 2, std::string("a\r\nb\0c\r\nd\r\n", 11), 1, 2, {{0, 0, "a"}, {0, 1, "b"}}},
      {"a last line without a line end", 1, 1, "a\r\nb", 1, 2, {{0, 1, "b"}}},
      {"a TAB alone is one empty field", 2, 1, "\t", 2, 1, {{0, 0, ""}, {1, 0, "old1,0"}}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table t = Filled(c.cols, c.rows, "old");
    ReadTableFileText(t, c.text);
    EXPECT_EQ(t.ColCount(), c.wantCols);
    EXPECT_EQ(t.RowCount(), c.wantRows);
    for (const auto& [col, row, text] : c.cells) EXPECT_EQ(t.Cell(col, row), text) << col << "," << row;
  }
}

TEST(TableFile, LfOnlyLoadsExactlyLikeCrLf) {
  Table crlf = Filled(3, 5, "x"), lf = Filled(3, 5, "x");
  std::string text = TableFileBytes(Filled(3, 5, "n"));
  ReadTableFileText(crlf, text);
  std::string lfText;
  // No cell of this table holds a CR, so dropping every CR changes the line ends alone.
  for (char ch : text)
    if (ch != '\r') lfText += ch;
  ReadTableFileText(lf, lfText);
  EXPECT_EQ(TableFileBytes(crlf), TableFileBytes(lf));
}

TEST(TableFile, AnyBytesLoadAsSomeTable) {
  std::string bytes;
  // A fixed seed gives the same bytes on every run, so a failure can be repeated. The unsigned
  // product wraps by definition, and the top byte is taken because the low bits of such a
  // generator repeat after short periods.
  uint32_t x = 12345;
  for (int i = 0; i < 20000; ++i) {
    x = x * 1103515245u + 12345u;
    bytes += static_cast<char>(x >> 24);
  }
  Table t(1, 1);
  ReadTableFileText(t, bytes);
  EXPECT_GE(t.RowCount(), 1);
}

TEST(TableFile, ErrorTextsNameThePath) {
  TempDir dir;
  Table t = Filled(2, 2, "keep");
  // The path is spelled as the file system spells it (UTF-8 here), whatever the cells hold.
  for (const char* name : {"none.dat", "Звук Café.dat"}) {
    SCOPED_TRACE(name);
    const auto missing = dir / name;
    try {
      LoadTableFile(t, missing);
      FAIL();
    } catch (const FileOpenError& e) {
      EXPECT_EQ(e.what(), "Cannot open file " + missing.string() + ": it does not exist");
    }
    // The failed load must leave the cells as they were, which also readies the table for the next
    // name.
    EXPECT_EQ(t.Cell(1, 1), "keep1,1");

    // The parent folder does not exist, and saving must fail without creating it.
    const auto noFolder = dir / "absent" / name;
    try {
      SaveTableFile(t, noFolder);
      FAIL();
    } catch (const FileCreateError& e) {
      EXPECT_EQ(e.what(), "Cannot create file " + noFolder.string());
    }
    EXPECT_FALSE(std::filesystem::exists(noFolder));
  }

  // A folder is neither a file to load nor one to save over.
  EXPECT_THROW(LoadTableFile(t, dir.path()), FileOpenError);
  EXPECT_THROW(SaveTableFile(t, dir.path()), FileCreateError);
}

TEST(TableFile, SavingReplacesAnOldFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  WriteBytes(dir / "t.dat", std::string(5000, 'x'));
  SaveTableFile(Filled(1, 1, "n"), dir / "t.dat");
  // The old file had 5000 bytes and the new one has 7, so any leftover tail would show here.
  EXPECT_EQ(ReadBytes(dir / "t.dat"), "n0,0\t\r\n");
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  // Only t.dat may remain; a temporary file left beside it would make two.
  EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace vexmora
