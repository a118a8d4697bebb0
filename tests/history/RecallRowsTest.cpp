#include <gtest/gtest.h>

#include "ParameterTables.h"
#include "RecallRows.h"

namespace vexmora {
namespace {

// Header, a heading, four value rows around a second heading, and the blank last row.
Table EditTable() {
  Table t(EditCol::Count, 8);
  const char* values[] = {"Values", "", "0...127", "0...3", "", "0...7", "1...9", ""};
  const char* inputs[] = {"Input", "", "64", "2", "", "5", "1", ""};
  for (int r = 0; r < 8; ++r) {
    t.SetCell(EditCol::Values, r, values[r]);
    t.SetCell(EditCol::Input, r, inputs[r]);
  }
  return t;
}

TEST(RecallRows, SoundValuesAreTheInputsOfTheValueRowsInRowOrder) {
  EXPECT_EQ(SoundValues(EditTable()), (HistoryValues{"64", "2", "5", "1"}));
}

TEST(RecallRows, OnlyTheRowsThatDifferAreSentInRowOrder) {
  struct Case {
    HistoryValues recalled;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {{"64", "2", "5", "1"}, {}},
      {{"64", "2", "5", "9"}, {6}},
      {{"0", "2", "6", "1"}, {2, 5}},
      {{"1", "3", "7", "9"}, {2, 3, 5, 6}},
      {{"64", "02", "5", "1"}, {3}},  // compared as text: the edit table takes the text as kept
  };
  const Table grid = EditTable();
  for (const Case& c : cases) EXPECT_EQ(RowsToSend(c.recalled, grid), c.rows);
}

TEST(RecallRows, ASoundOfAnotherShapeIsRefused) {
  try {
    RowsToSend({"64", "2", "5"}, EditTable());
    FAIL() << "three values for four rows";
  } catch (const HistoryShapeError& e) {
    EXPECT_STREQ(e.what(), "The sound holds 3 values, the edit table 4");
  }
}

}  // namespace
}  // namespace vexmora
