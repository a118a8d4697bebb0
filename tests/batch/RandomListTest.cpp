/*
 * Exercises the random list, whose rows name parameters by number and carry an on/off cell,
 * against small tables held in memory. Each test builds its own set of definition, edit and list
 * tables, so a change made in one cannot reach another. The switching tests first run the start-up
 * preparation, because it puts the list into the all-off state they then change. The others work
 * on the list as it was read, with its unprepared flags.
 */
#include <gtest/gtest.h>

#include "Colour.h"
#include "Errors.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "RandomList.h"
#include "TableFile.h"

namespace vexmora {
namespace {

// The list has seven rows: the heading at 0, entries 1 to 5 matching the definitions, and a blank
// row 6. Rows 1 and 3 have no range text, which is how the tests tell headings from entries.
struct Lists {
  Table Datagrid = NewDefinitionTable(), InputGrid = NewEditTable(), RndGrid = NewRandomList();
  Lists() {
    ReadTableFileText(Datagrid,
                      "Nr.\tName\tType\tHigh\tLow\t1\t2\t3\tAdd1\tAdd2\tAdd3\t\r\n"
                      "1\tFilter1\t\t\t\t\t\t\tc\t$00ADB3B4\t\t\r\n"
                      "2\tCutoff\tscl\t99\t0\t0001\t0000\t\t\t\t8\t\r\n"
                      "3\tGroup\t\t\t\t\t\t\tc\t\t8\t\r\n"
                      "4\tLevel\tscl\t127\t0\t0002\t0000\t\t\t\t9\t\r\n"
                      "5\tMarked\tscl\t127\t0\t0003\t0000\t\t\t6712172\t8\t\r\n");
    BuildEditRows(Datagrid, InputGrid);
    WriteRangeTextsAndColours(Datagrid, InputGrid);
    WriteInitialValues(Datagrid, NewOptionLists(), InputGrid);
    // Written after the initial values so that it stands. It differs from the 5 in the list's row
    // 4, so a test can see the edit value replace the old one.
    InputGrid.SetCell(EditCol::Input, 4, "77");
    ReadTableFileText(RndGrid,
                      "Number\tFunction\tValues\tHigh\tLow\tInp\tOff/F\t\r\n"
                      "1\tFilter1\t\t\t\t\t\t\r\n2\tCutoff\t0...99\t\t\t5\t\t\r\n3\tGroup\t\t\t\t\t\t\r\n"
                      "4\tLevel\t0...127\t\t\t5\tx\t\r\n5\tMarked\t0...127\t\t\t\t\t\r\n\t\t\t\t\t\t\t\r\n");
  }
  // Empty means switched on, "F" means switched off.
  std::string Flag(int row) const { return RndGrid.Cell(RndCol::Off, row); }
};

TEST(RandomList, AfterStartUpEveryEntryIsOffAndKnowsTheEditValue) {
  Lists l;
  PrepareRandomList(l.RndGrid, l.InputGrid);
  for (int r : {2, 4, 5}) EXPECT_EQ(l.Flag(r), "F") << r;
  for (int r : {1, 3, 6}) EXPECT_EQ(l.Flag(r), "") << r;
  EXPECT_EQ(l.RndGrid.Cell(RndCol::Inp, 4), "77");
  EXPECT_EQ(l.RndGrid.Cell(RndCol::Inp, 6), "");  // the edit table's blank row
  EXPECT_EQ(l.RndGrid.Cell(RndCol::Off, 0), "Off/F");
}

TEST(RandomList, ACategorySwitchesTheRowsOfItsTagGroupRowsIncluded) {
  Lists l;
  PrepareRandomList(l.RndGrid, l.InputGrid);
  // The 8 is matched against the definitions' last column, which rows 2, 3 and 5 carry; row 4 has
  // 9 and stays off.
  SwitchCategory(l.Datagrid, l.RndGrid, 8, true);
  EXPECT_EQ(l.Flag(2), "");
  EXPECT_EQ(l.Flag(3), "");  // a group row with the tag
  EXPECT_EQ(l.Flag(5), "");
  EXPECT_EQ(l.Flag(4), "F");
  SwitchCategory(l.Datagrid, l.RndGrid, 8, false);
  // Row 3 gets an "F" here although start-up left it blank: the tag decides, not the range text.
  for (int r : {2, 3, 5}) EXPECT_EQ(l.Flag(r), "F");
}

TEST(RandomList, OnOffSwitchesEveryEntryWithARange) {
  Lists l;
  PrepareRandomList(l.RndGrid, l.InputGrid);
  SwitchAllEntries(l.RndGrid, true);
  for (int r : {2, 4, 5}) EXPECT_EQ(l.Flag(r), "");
  SwitchAllEntries(l.RndGrid, false);
  for (int r : {2, 4, 5}) EXPECT_EQ(l.Flag(r), "F");
  // Without a range text the row is passed over, so switching off leaves it blank.
  EXPECT_EQ(l.Flag(1), "");
  EXPECT_EQ(l.Flag(0), "Off/F");
}

TEST(RandomList, ALowerCaseFBecomesUpperCaseAndOtherTextsStay) {
  Lists l;
  l.RndGrid.SetCell(RndCol::Off, 2, "f");
  NormaliseOffFlag(l.RndGrid, 2);
  EXPECT_EQ(l.Flag(2), "F");
  NormaliseOffFlag(l.RndGrid, 4);
  EXPECT_EQ(l.Flag(4), "x");
}

TEST(RandomList, RowsAreColouredThroughTheirNumber) {
  Lists l;
  ColourRandomList(l.Datagrid, l.RndGrid);
  // $00ADB3B4 is 173 * 65536 + 179 * 256 + 180 = 11383732; row 5 gives its colour in decimal
  // instead.
  EXPECT_EQ(l.RndGrid.RowBackground(1), 11383732u);  // the Add2 colour over the group colour
  EXPECT_EQ(l.RndGrid.RowTextColour(1), kBlack);
  EXPECT_EQ(l.RndGrid.RowBackground(3), kGroupRowBackground);
  EXPECT_FALSE(l.RndGrid.RowBackground(2).has_value());
  EXPECT_EQ(l.RndGrid.RowBackground(5), 6712172u);
  EXPECT_EQ(l.RndGrid.RowBackground(6), 6712172u);  // the blank row takes the colour of the entry above
}

TEST(RandomList, ANumberThatIsNotANumberStopsTheColouringAtItsRow) {
  Lists l;
  l.RndGrid.SetCell(RndCol::Number, 4, "four");
  try {
    ColourRandomList(l.Datagrid, l.RndGrid);
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'four' is not a valid integer value");
  }
  // Rows are coloured from the top and keep their colour when a later one throws; row 5 has a
  // colour of its own but is never reached.
  EXPECT_TRUE(l.RndGrid.RowBackground(3).has_value());
  EXPECT_FALSE(l.RndGrid.RowBackground(5).has_value());
}

TEST(RandomList, AddingAnEntryFillsTheLastRowAndAppendsABlankOne) {
  Lists l;
  AddToRandomList(l.RndGrid, l.InputGrid, 4);
  // The blank row 6 is filled and a new one follows, so seven rows become eight. Parameter 4 is
  // now listed twice, and the new entry starts switched on.
  EXPECT_EQ(l.RndGrid.RowCount(), 8);
  EXPECT_EQ(l.RndGrid.Cell(RndCol::Number, 6), "4");
  EXPECT_EQ(l.RndGrid.Cell(RndCol::Function, 6), "Level");
  EXPECT_EQ(l.RndGrid.Cell(RndCol::Values, 6), "0...127");
  EXPECT_EQ(l.Flag(6), "");
}

}  // namespace
}  // namespace vexmora
