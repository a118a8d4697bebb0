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
  Table defs = NewDefinitionTable();
  std::string text = "Nr.\tName\tType\tHigh\tLow\t1\t2\t3\tAdd1\tAdd2\tAdd3\t\r\n";
  for (auto row : rows) {
    for (const char* cell : row) text += std::string(cell) + "\t";
    text += "\r\n";
  }
  ReadTableFileText(defs, text);
  return defs;
}

Table Options() {
  Table options = NewOptionLists();
  // Six lists; list 5 names "Off", "On", "Soft", "Hard"; list 2 has an empty value 0.
  ReadTableFileText(options,
                    "a0\tb0\t\tc0\td0\tOff\t\r\n"
                    "a1\tb1\tx1\tc1\td1\tOn\t\r\n"
                    "\t\t\t\t\tSoft\t\r\n"
                    "\t\t\t\t\tHard\t\r\n");
  return options;
}

struct Built {
  Table defs, options, edit;
};

Built Build(Table defs) {
  Built b{std::move(defs), Options(), NewEditTable()};
  BuildEditRows(b.defs, b.edit);
  WriteRangeTextsAndColours(b.defs, b.edit);
  WriteInitialValues(b.defs, b.options, b.edit);
  return b;
}

const Table kFixture = Definitions({
    {"1", "Program Basic", "", "", "", "", "", "", "c", "", ""},        // named group
    {"2", "", "", "", "", "", "", "", "c", "", ""},                     // unnamed group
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
  ASSERT_EQ(b.edit.RowCount(), 9 + 2);
  EXPECT_EQ(b.edit.Cell(EditCol::Function, 0), "Function");
  EXPECT_EQ(b.edit.Cell(EditCol::Selected, 0), "Selected");
  EXPECT_EQ(b.edit.Cell(EditCol::Function, 4), "Osc Mode");
  for (int c = 0; c < EditCol::Count; ++c) EXPECT_EQ(b.edit.Cell(c, 10), "");
  EXPECT_FALSE(b.edit.RowBackground(10).has_value());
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
    EXPECT_EQ(b.edit.Cell(EditCol::Values, e.row), e.values);
    EXPECT_EQ(b.edit.Cell(EditCol::Input, e.row), e.input);
    EXPECT_EQ(b.edit.Cell(EditCol::Selected, e.row), e.selected);
    EXPECT_EQ(b.edit.RowBackground(e.row), e.background);
    EXPECT_EQ(b.edit.RowTextColour(e.row), e.text);
    EXPECT_EQ(CarriesValue(b.edit, e.row), std::string(e.values) != "");
  }
  EXPECT_EQ(ToRgb(kListBackground), (Rgb{0x6C, 0x6B, 0x66}));
}

TEST(ParameterTables, OptionListsAndLookups) {
  Built b = Build(kFixture);
  EXPECT_EQ(OptionList(b.options, 5), (std::vector<std::string>{"Off", "On", "Soft", "Hard"}));
  // Row 0 belongs to the list even when it is empty.
  EXPECT_EQ(OptionList(b.options, 2), (std::vector<std::string>{"", "x1"}));
  EXPECT_EQ(OptionName(b.defs, b.options, 4, 3), "Hard");
  EXPECT_EQ(OptionName(b.defs, b.options, 4, 4), "");
  EXPECT_TRUE(IsGroupRow(b.defs, 1));
  EXPECT_TRUE(IsOptionRow(b.defs, 4));
  EXPECT_TRUE(IsScalarRow(b.defs, 5));
  EXPECT_FALSE(IsScalarRow(b.defs, 6));
}

TEST(ParameterTables, AnOptionListBeyondTheListsGivesEmptyNames) {
  Built b = Build(Definitions({{"1", "Far", "opt", "3", "0", "0000", "0001", "", "40", "", ""}}));
  EXPECT_EQ(b.edit.Cell(EditCol::Input, 1), "0");
  EXPECT_EQ(b.edit.Cell(EditCol::Selected, 1), "");
}

TEST(ParameterTables, ABadColourStopsTheRangeStepAtThatRow) {
  Table defs = Definitions({
      {"1", "A", "scl", "9", "0", "0000", "0001", "", "", "", ""},
      {"2", "B", "scl", "9", "0", "0000", "0002", "", "", "red", ""},
      {"3", "C", "scl", "9", "0", "0000", "0003", "", "", "", ""},
  });
  Table edit = NewEditTable();
  BuildEditRows(defs, edit);
  try {
    WriteRangeTextsAndColours(defs, edit);
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'red' is not a valid integer value");
  }
  EXPECT_EQ(edit.Cell(EditCol::Values, 1), "0...9");
  EXPECT_EQ(edit.Cell(EditCol::Values, 2), "0...9");  // written before its colour failed
  EXPECT_EQ(edit.Cell(EditCol::Values, 3), "");
}

TEST(ParameterTables, AnOptionRowWithABadListNumberStopsTheInitialValues) {
  Table defs = Definitions({
      {"1", "A", "opt", "1", "0", "0000", "0001", "", "5", "", ""},
      {"2", "B", "opt", "1", "0", "0000", "0002", "", "five", "", ""},
      {"3", "C", "scl", "9", "0", "0000", "0003", "", "", "", ""},
  });
  Table options = Options(), edit = NewEditTable();
  BuildEditRows(defs, edit);
  WriteRangeTextsAndColours(defs, edit);
  EXPECT_THROW(WriteInitialValues(defs, options, edit), ConversionError);
  EXPECT_EQ(edit.Cell(EditCol::Selected, 1), "Off");
  EXPECT_EQ(edit.Cell(EditCol::Input, 2), "0");
  EXPECT_EQ(edit.Cell(EditCol::Input, 3), "");
}

// A row starts at 0 where its range holds 0, and at the end nearer to 0 where it does not:
// the window never shows a value the instrument cannot hold.
TEST(ParameterTables, InitialValuesLieInsideEachRange) {
  Built b = Build(Definitions({
      {"1", "Voices", "scl", "16", "1", "0000", "0001", "", "", "", ""},
      {"2", "Below", "scl", "-3", "-99", "0000", "0002", "", "", "", ""},
      {"3", "Mode", "opt", "3", "1", "0000", "0003", "", "5", "", ""},
      {"4", "Odd", "xyz", "5", "1", "0000", "0004", "", "", "", ""},  // not sent: as it was
      {"5", "Unread", "scl", "lots", "1", "0000", "0005", "", "", "", ""},
  }));
  EXPECT_EQ(b.edit.Cell(EditCol::Input, 1), "1");
  EXPECT_EQ(b.edit.Cell(EditCol::Selected, 1), "1");
  EXPECT_EQ(b.edit.Cell(EditCol::Input, 2), "-3");
  EXPECT_EQ(b.edit.Cell(EditCol::Input, 3), "1");
  EXPECT_EQ(b.edit.Cell(EditCol::Selected, 3), b.options.Cell(5, 1));
  EXPECT_EQ(b.edit.Cell(EditCol::Input, 4), "0");
  EXPECT_EQ(b.edit.Cell(EditCol::Input, 5), "0");  // a range that is no number is reported where it is used
}

TEST(ParameterTables, AnEmptyDefinitionTableGivesHeaderAndBlankRow) {
  Built b = Build(NewDefinitionTable());
  EXPECT_EQ(b.edit.RowCount(), 2);
}

}  // namespace
}  // namespace vexmora
