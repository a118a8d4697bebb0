#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Table.h"

namespace vexmora {
namespace {

TEST(Table, ReadsOutsideGiveTheEmptyTextAndWritesOutsideAreIgnored) {
  Table t(2, 2);
  t.SetCell(1, 1, "x");
  EXPECT_EQ(t.Cell(1, 1), "x");
  EXPECT_EQ(t.Cell(2, 0), "");
  EXPECT_EQ(t.Cell(0, 2), "");
  EXPECT_EQ(t.Cell(-1, 0), "");
  t.SetCell(5, 5, "lost");
  t.SetCell(-1, 0, "lost");
  EXPECT_EQ(t.RowCount(), 2);
  EXPECT_EQ(t.ColCount(), 2);
  t.SetRowCount(6);
  t.SetColCount(6);
  EXPECT_EQ(t.Cell(5, 5), "");
}

TEST(Table, RowColoursFollowTheirRows) {
  Table t(1, 3);
  t.SetCell(0, 2, "two");
  t.SetRowBackground(2, 6712172);
  t.SetRowTextColour(2, 0);
  EXPECT_FALSE(t.RowBackground(1).has_value());
  t.InsertRow(1);
  EXPECT_EQ(t.Cell(0, 3), "two");
  EXPECT_EQ(t.RowBackground(3), 6712172u);
  EXPECT_EQ(t.RowTextColour(3), 0u);
  t.DeleteRow(3);
  EXPECT_EQ(t.RowCount(), 3);
  EXPECT_FALSE(t.RowBackground(2).has_value());
  t.SetRowBackground(9, 1);  // outside: ignored
  EXPECT_FALSE(t.RowBackground(9).has_value());
}

// Rows keep only what they hold, near columns and far ones alike; every cell still reads
// and writes as in a full grid.
TEST(Table, CellsNearAndFarReadBackAndEmptyOnesReadEmpty) {
  Table t(1000001, 3);
  const std::vector<int> cols = {0, 5, 63, 64, 65, 1000, 999999, 1000000};
  for (int c : cols) t.SetCell(c, 1, "c" + std::to_string(c));
  for (int c : cols) {
    SCOPED_TRACE(c);
    EXPECT_EQ(t.Cell(c, 1), "c" + std::to_string(c));
    EXPECT_EQ(t.Cell(c, 0), "");
  }
  for (int c : {1, 62, 66, 500000}) EXPECT_EQ(t.Cell(c, 1), "") << c;
  EXPECT_EQ(t.Cell(1000001, 1), "");

  t.SetCell(1000, 1, "");       // an emptied far cell reads empty
  t.SetCell(999999, 1, "new");  // and others keep their places
  EXPECT_EQ(t.Cell(1000, 1), "");
  EXPECT_EQ(t.Cell(999999, 1), "new");
  EXPECT_EQ(t.Cell(1000000, 1), "c1000000");

  Table copy(t);
  t.SetColCount(65);  // narrowing drops the cells beyond; widening again brings none back
  t.SetColCount(1000001);
  EXPECT_EQ(t.Cell(64, 1), "c64");
  EXPECT_EQ(t.Cell(65, 1), "");
  EXPECT_EQ(t.Cell(1000000, 1), "");
  EXPECT_EQ(copy.Cell(1000000, 1), "c1000000");

  t.SetColCount(3);
  t.SetColCount(70);
  EXPECT_EQ(t.Cell(0, 1), "c0");
  EXPECT_EQ(t.Cell(5, 1), "");
  EXPECT_EQ(t.Cell(63, 1), "");
}

// A listener hears of a write only where a cell's text changes.
TEST(Table, WritingTheTextACellHoldsChangesNothing) {
  struct Count : TableListener {
    int cells = 0;
    void CellChanged(int, int) override { ++cells; }
    void RowsInserted(int, int) override {}
    void RowsRemoved(int, int) override {}
    void ColumnsInserted(int, int) override {}
    void ColumnsRemoved(int, int) override {}
    void RowColoursChanged(int) override {}
    void TableReset() override {}
  } heard;
  Table t(100, 1);
  t.AddListener(&heard);
  for (int c : {3, 80}) {
    t.SetCell(c, 0, "");
    t.SetCell(c, 0, "x");
    t.SetCell(c, 0, "x");
    t.SetCell(c, 0, "");
    t.SetCell(c, 0, "");
  }
  EXPECT_EQ(heard.cells, 4);
  t.RemoveListener(&heard);
}

TEST(Table, NeverHasLessThanOneRowAndColumn) {
  Table t(0, 0);
  EXPECT_EQ(t.RowCount(), 1);
  EXPECT_EQ(t.ColCount(), 1);
  t.DeleteRow(0);
  EXPECT_EQ(t.RowCount(), 1);
}

}  // namespace
}  // namespace vexmora
