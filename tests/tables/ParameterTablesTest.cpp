/*
 * Builds the edit table from a definition table and an option-list table, and checks the cells,
 * colours and lookups that come out. The tables are parsed from tab-separated text. Build then
 * runs the three steps in order: BuildEditRows, WriteRangeTextsAndColours, WriteInitialValues. Row
 * numbers agree between the definition table and the edit table, with row 0 as the header, so a
 * test can use one number for both. Where a step is expected to throw, the steps are called one by
 * one instead, and the half-filled edit table is then inspected.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "Colour.h"
#include "Errors.h"
#include "ParameterTables.h"
#include "TableFile.h"

namespace vexmora {
namespace {

// Definition rows as the file holds them: Nr., Name, Type, High, Low, 1, 2, 3, Add1, Add2, Add3.
Table Definitions(std::initializer_list<std::initializer_list<const char*>> rows) {
  // Each cell, the last one too, is followed by a tab before the line end, as in the header line.
  // A fixture row must list all eleven cells, or its later values slide into the wrong columns.
  // The header takes row 0, so the first fixture row becomes row 1.
  Table Datagrid = NewDefinitionTable();
  std::string text = "Nr.\tName\tType\tHigh\tLow\t1\t2\t3\tAdd1\tAdd2\tAdd3\t\r\n";
  for (auto row : rows) {
    for (const char* cell : row) text += std::string(cell) + "\t";
    text += "\r\n";
  }
  ReadTableFileText(Datagrid, text);
  return Datagrid;
}

// A list is a column and a value is a row: the name of value 1 in list 5 is column 5, row 1, "On".
Table Options() {
  Table OptGrid = NewOptionLists();
  // Six lists; list 5 names "Off", "On", "Soft", "Hard"; list 2 has an empty value 0.
  ReadTableFileText(OptGrid,
                    "a0\tb0\t\tc0\td0\tOff\t\r\n"
                    "a1\tb1\tx1\tc1\td1\tOn\t\r\n"
                    "\t\t\t\t\tSoft\t\r\n"
                    "\t\t\t\t\tHard\t\r\n");
  return OptGrid;
}

// Keeps all three tables together, since the lookups need the definitions and the lists beside the
// edit table.
struct Built {
  Table Datagrid, OptGrid, InputGrid;
};

Built Build(Table Datagrid) {
  // The definition table comes in by value, so a shared fixture is copied and a temporary one is
  // moved. Only the last step takes the option lists, because it is the one that writes the name
  // of a selected value.
  Built b{std::move(Datagrid), Options(), NewEditTable()};
  BuildEditRows(b.Datagrid, b.InputGrid);
  WriteRangeTextsAndColours(b.Datagrid, b.InputGrid);
  WriteInitialValues(b.Datagrid, b.OptGrid, b.InputGrid);
  return b;
}

// Each row stands for one case, and its Nr. equals its row number in both tables. The tests
// address rows by that number, so a new row belongs at the end, and the row count and the blank
// row 10 expected below change with it.
const Table kFixture = Definitions({
    {"1", "Program Basic", "", "", "", "", "", "", "c", "", ""},  // named group
    {"2", "", "", "", "", "", "", "", "c", "", ""},               // unnamed group
    {"3", "Coloured group", "", "", "", "", "", "", "c", "$00ADB3B4", ""},
    {"4", "Osc Mode", "opt", "3", "0", "0000", "0001", "", "5", "", "1"},
    {"5", "Pitch", "scl", "99", "-99", "0000", "0002", "", "", "", "2"},
    {"6", "Odd", "xyz", "5", "1", "0000", "0003", "", "", "", ""},
    {"7", "No range", "scl", "", "", "0000", "0004", "", "", "", ""},
    {"8", "Marked", "scl", "127", "0", "0000", "0005", "", "", "11383732", ""},
    {"9", "Empty list", "opt", "1", "0", "0000", "0006", "", "2", "", ""},
});

TEST(ParameterTables, EditTableHasOneRowPerDefinitionAndABlankLastRow) {
  Built b = Build(kFixture);
  // Header row 0, nine definition rows 1 to 9 and the blank row 10 make 11.
  ASSERT_EQ(b.InputGrid.RowCount(), 9 + 2);
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Function, 0), "Function");
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Selected, 0), "Selected");
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Function, 4), "Osc Mode");
  for (int c = 0; c < EditCol::Count; ++c) EXPECT_EQ(b.InputGrid.Cell(c, 10), "");
  EXPECT_FALSE(b.InputGrid.RowBackground(10).has_value());
}

TEST(ParameterTables, RowsGetTheirTextsAndColours) {
  Built b = Build(kFixture);
  struct Expect {
    int row;
    const char* values;
    const char* input;
    const char* selected;
    std::optional<WinColour> background, text;
  };
  // The range text puts Low before High: row 4 holds High 3 and Low 0 and shows "0...3". Row 3
  // gives its colour in hexadecimal, $00ADB3B4, and row 8 the same colour in decimal, 11383732.
  // Group rows get black text, while the marked value row 8 gets only the background. Row 6 has an
  // unknown type, so it starts at 0 but names no selection. Row 9 points to list 2, whose value 0
  // is empty.
  const Expect rows[] = {
      {1, "", "", "", kGroupRowBackground, kBlack},
      {2, "", "", "", std::nullopt, kBlack},
      {3, "", "", "", 11383732, kBlack},
      {4, "0...3", "0", "Off", std::nullopt, std::nullopt},
      {5, "-99...99", "0", "0", std::nullopt, std::nullopt},
      {6, "1...5", "0", "", std::nullopt, std::nullopt},
      {7, "...", "", "", std::nullopt, std::nullopt},
      {8, "0...127", "0", "0", 11383732, std::nullopt},
      {9, "0...1", "0", "", std::nullopt, std::nullopt},
  };
  for (const Expect& e : rows) {
    SCOPED_TRACE(e.row);
    EXPECT_EQ(b.InputGrid.Cell(EditCol::Values, e.row), e.values);
    EXPECT_EQ(b.InputGrid.Cell(EditCol::Input, e.row), e.input);
    EXPECT_EQ(b.InputGrid.Cell(EditCol::Selected, e.row), e.selected);
    EXPECT_EQ(b.InputGrid.RowBackground(e.row), e.background);
    EXPECT_EQ(b.InputGrid.RowTextColour(e.row), e.text);
    // Row 7 counts as carrying a value although it has no limits, because its range text is "..."
    // and not empty.
    EXPECT_EQ(CarriesValue(b.InputGrid, e.row), std::string(e.values) != "");
  }
  EXPECT_EQ(ToRgb(kListBackground), (Rgb{0x6C, 0x6B, 0x66}));
}

TEST(ParameterTables, OptionListsAndLookups) {
  Built b = Build(kFixture);
  EXPECT_EQ(OptionList(b.OptGrid, 5), (std::vector<std::string>{"Off", "On", "Soft", "Hard"}));
  // Row 0 belongs to the list even when it is empty.
  EXPECT_EQ(OptionList(b.OptGrid, 2), (std::vector<std::string>{"", "x1"}));
  // Row 4 has 5 in Add1, so the names come from list 5. Value 3 is its last name, and value 4 lies
  // past the end and gives an empty text, not an error.
  EXPECT_EQ(OptionName(b.Datagrid, b.OptGrid, 4, 3), "Hard");
  EXPECT_EQ(OptionName(b.Datagrid, b.OptGrid, 4, 4), "");
  EXPECT_TRUE(IsGroupRow(b.Datagrid, 1));
  EXPECT_TRUE(IsOptionRow(b.Datagrid, 4));
  EXPECT_TRUE(IsScalarRow(b.Datagrid, 5));
  // A type that is neither "opt" nor "scl" is no scalar row either, even with a full range.
  EXPECT_FALSE(IsScalarRow(b.Datagrid, 6));
}

TEST(ParameterTables, AnOptionListBeyondTheListsGivesEmptyNames) {
  // Add1 asks for list 40 where there are six. The input still starts at 0; only the name stays
  // empty.
  Built b = Build(Definitions({{"1", "Far", "opt", "3", "0", "0000", "0001", "", "40", "", ""}}));
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Input, 1), "0");
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Selected, 1), "");
}

TEST(ParameterTables, ABadColourStopsTheRangeStepAtThatRow) {
  Table Datagrid = Definitions({
      {"1", "A", "scl", "9", "0", "0000", "0001", "", "", "", ""},
      {"2", "B", "scl", "9", "0", "0000", "0002", "", "", "red", ""},
      {"3", "C", "scl", "9", "0", "0000", "0003", "", "", "", ""},
  });
  // The steps run here without Build, so that the edit table is still at hand after the exception.
  Table InputGrid = NewEditTable();
  BuildEditRows(Datagrid, InputGrid);
  try {
    WriteRangeTextsAndColours(Datagrid, InputGrid);
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'red' is not a valid integer value");
  }
  EXPECT_EQ(InputGrid.Cell(EditCol::Values, 1), "0...9");
  EXPECT_EQ(InputGrid.Cell(EditCol::Values, 2), "0...9");  // written before its colour failed
  EXPECT_EQ(InputGrid.Cell(EditCol::Values, 3), "");
}

TEST(ParameterTables, AnOptionRowWithABadListNumberStopsTheInitialValues) {
  Table Datagrid = Definitions({
      {"1", "A", "opt", "1", "0", "0000", "0001", "", "5", "", ""},
      {"2", "B", "opt", "1", "0", "0000", "0002", "", "five", "", ""},
      {"3", "C", "scl", "9", "0", "0000", "0003", "", "", "", ""},
  });
  Table OptGrid = Options(), InputGrid = NewEditTable();
  BuildEditRows(Datagrid, InputGrid);
  WriteRangeTextsAndColours(Datagrid, InputGrid);
  // Row 1 is complete by then. Row 2 has its input written before "five" fails to convert, and row
  // 3 is not reached.
  EXPECT_THROW(WriteInitialValues(Datagrid, OptGrid, InputGrid), ConversionError);
  EXPECT_EQ(InputGrid.Cell(EditCol::Selected, 1), "Off");
  EXPECT_EQ(InputGrid.Cell(EditCol::Input, 2), "0");
  EXPECT_EQ(InputGrid.Cell(EditCol::Input, 3), "");
}

// A row starts at 0 where its range holds 0, and at the end nearer to 0 where it does not:
// the window never shows a value the instrument cannot hold.
TEST(ParameterTables, InitialValuesLieInsideEachRange) {
  // Voices runs from 1 to 16, so it starts at 1; Below runs from -99 to -3, so it starts at -3,
  // its High end. Mode starts at 1 and therefore selects the second name of list 5. Row 5 has a
  // High that is no number, which must not throw here: it falls back to 0.
  Built b = Build(Definitions({
      {"1", "Voices", "scl", "16", "1", "0000", "0001", "", "", "", ""},
      {"2", "Below", "scl", "-3", "-99", "0000", "0002", "", "", "", ""},
      {"3", "Mode", "opt", "3", "1", "0000", "0003", "", "5", "", ""},
      {"4", "Odd", "xyz", "5", "1", "0000", "0004", "", "", "", ""},  // not sent: as it was
      {"5", "Unread", "scl", "lots", "1", "0000", "0005", "", "", "", ""},
  }));
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Input, 1), "1");
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Selected, 1), "1");
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Input, 2), "-3");
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Input, 3), "1");
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Selected, 3), b.OptGrid.Cell(5, 1));
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Input, 4), "0");
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Input, 5), "0");  // a range that is no number is reported where it is used
}

TEST(ParameterTables, AnEmptyDefinitionTableGivesHeaderAndBlankRow) {
  Built b = Build(NewDefinitionTable());
  EXPECT_EQ(b.InputGrid.RowCount(), 2);
}

}  // namespace
}  // namespace vexmora
