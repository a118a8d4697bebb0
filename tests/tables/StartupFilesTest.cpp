// The files read at start-up: a bad one is reported with its file and line and loads
// nothing; a cell that is not a number names its file, line and column.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Errors.h"
#include "IntegerText.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "StartupFiles.h"
#include "TableFile.h"
#include "TempDir.h"

namespace vexmora {
namespace {

using test::TempDir;
using test::WriteBytes;

const std::string kDefHeader = "Nr.\tName\tType\tHigh\tLow\t1\t2\t3\tAdd1\tAdd2\tAdd3\t\r\n";
const std::string kRndHeader = "Number\tFunction\tValues\tHigh\tLow\tInp\tOff/F\t\r\n";

using Loader = void (*)(Table&, const std::filesystem::path&);

// One file to load: the loader under test, the raw bytes written to disk, and the outcome, where
// an empty error text switches the loop to its loading branch.
struct FileCase {
  const char* name;
  Loader load;
  std::string bytes;
  std::string error;  // what follows the path, or empty when the file loads
};

TEST(StartupFiles, ABadFileIsReportedWithItsLineAndLoadsNothing) {
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  const std::vector<FileCase> cases = {
      {"a picture as the definition table", LoadDefinitionTable, png, " line 2: the byte 1Ah is not text"},
      {"a NUL after a blank line", LoadDefinitionTable, kDefHeader + "\r\n" + std::string("ab\0", 3),
       " line 3: the byte 00h is not text"},
      {"CR, LF and CR LF each end one line", LoadDefinitionTable, "a\rb\n\r\nc\x01",
       " line 4: the byte 01h is not text"},
      {"text that is not the definition table", LoadDefinitionTable, "hello world\r\n",
       " line 1 column Nr.: the header must read \"Nr.\", not 'hello world'"},
      {"a header one column short", LoadDefinitionTable,
       "Nr.\tName\tType\tHigh\tLow\t1\t2\t3\tAdd1\tAdd2\t\r\n1\tA\tscl\t\r\n",
       " line 1 column Add3: the header must read \"Add3\", not ''"},
      {"a first line of 100000 characters", LoadDefinitionTable, std::string(100000, 'x'),
       " line 1 column Nr.: the header must read \"Nr.\", not '" + std::string(64, 'x') + "...' (100000 characters)"},
      {"the header alone", LoadDefinitionTable, kDefHeader,
       " line 2 column Type: no row from here on has the type \"opt\" or \"scl\""},
      {"rows without a type", LoadDefinitionTable, kDefHeader + "1\tGroup\t\t\t\t\t\t\tc\t\t\t\r\n2\tOdd\txyz\t\r\n",
       " line 2 column Type: no row from here on has the type \"opt\" or \"scl\""},
      {"a definition table", LoadDefinitionTable, kDefHeader + "1\tGroup\t\t\t\t\t\t\tc\t\t\t\r\n2\tA\tscl\t\r\n", ""},
      {"a picture as the option lists", LoadOptionLists, png, " line 2: the byte 1Ah is not text"},
      {"option lists", LoadOptionLists, "Off\tSingle\t\r\nOn\tDouble\t\r\n", ""},
      {"a random list cut short", LoadFullRandomList, "Number\tFunction\r\n1\tA\r\n",
       " line 1 column Values: the header must read \"Values\", not ''"},
      {"a picture as the random list", LoadFullRandomList, png, " line 2: the byte 1Ah is not text"},
      {"a random list", LoadFullRandomList, kRndHeader + "1\tA\t0...1\t\t\t\t\t\r\n", ""},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto file = dir / "file.dat";
    WriteBytes(file, c.bytes);
    // The text "old" marks the state before the load, so that a failed load which touched the
    // table would show.
    Table table(2, 2);
    table.SetCell(1, 1, "old");
    if (c.error.empty()) {
      c.load(table, file);
      // The expected table starts with the same size and the same "old" cell, because reading a
      // text keeps the cells that the text does not reach.
      Table expected(2, 2);
      expected.SetCell(1, 1, "old");
      ReadTableFileText(expected, c.bytes);
      EXPECT_EQ(TableFileBytes(table), TableFileBytes(expected));
      continue;
    }
    try {
      c.load(table, file);
      // ADD_FAILURE lets the test go on, so the table is still compared below and the remaining
      // cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.what(), file.string() + c.error);
    }
    // These are the bytes of the untouched 2 by 2 table: a TAB after each cell, a CR LF after each
    // row, and "old" in the second cell of the second row.
    EXPECT_EQ(TableFileBytes(table), "\t\t\r\n\told\t\r\n");
  }
}

TEST(StartupFiles, AMissingFileGivesTheLoadersMessage) {
  TempDir dir;
  Table table;
  for (Loader load : {LoadDefinitionTable, LoadOptionLists, LoadFullRandomList}) {
    try {
      // The folder exists and only the file is absent, so all three loaders must give the same
      // reason.
      load(table, dir / "none.dat");
      ADD_FAILURE();
    } catch (const FileOpenError& e) {
      EXPECT_EQ(e.what(), "Cannot open file " + (dir / "none.dat").string() + ": it does not exist");
    }
  }
}

TEST(StartupFiles, ACellThatIsNotANumberIsNamedByItsFileLineAndColumn) {
  Table Datagrid = NewDefinitionTable(), InputGrid = NewEditTable(), RndGrid = NewRandomList(), other;
  ReadTableFileText(
      Datagrid, kDefHeader + "1\tA\tscl\t9\t0\t0000\t0001\t\t\t\t\t\r\n2\tB\tscl\t9\t0\t0000\t0002\t\t\tgrey\t\t\r\n");
  ReadTableFileText(RndGrid, kRndHeader + "1\tA\t0...9\t\t\t\t\t\r\nx\tB\t0...9\t\t\t\t\t\r\n");
  // The paths are only names for the messages: the tables were filled from strings above, and no
  // file is opened here.
  const TableSource defsFile{Datagrid, "/data/Data2.dat", kDefinitionHeader};
  const TableSource rndFile{RndGrid, "/data/All.rnd", kRandomListHeader};
  // The first case works on both grids, so the edit rows are built before the cases run.
  BuildEditRows(Datagrid, InputGrid);

  // Each piece of work must throw. The lambdas capture the tables by reference, which holds
  // because they run within this test.
  const struct {
    const char* name;
    std::function<void()> work;
    std::string error;
  } cases[] = {
      {"a colour of the definition table", [&] { WriteRangeTextsAndColours(Datagrid, InputGrid); },
       "/data/Data2.dat line 3 column Add2: 'grey' is not a valid integer value"},
      {"a number of the random list", [&] { ReadIntegerCell(RndGrid, RndCol::Number, 2); },
       "/data/All.rnd line 3 column Number: 'x' is not a valid integer value"},
      {"a cell of a table that came from no file", [&] { ReadIntegerCell(other, 0, 0); },
       "'' is not a valid integer value"},
      {"a text that is no cell", [] { ReadInteger("y"); }, "'y' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // Both sources are passed for each case, although `other` belongs to neither and the last
      // case reads no cell at all. Those two messages must therefore stay without a file, line or
      // column.
      RunNamingCells({defsFile, rndFile}, c.work);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), c.error);
    }
  }
}

}  // namespace
}  // namespace vexmora
