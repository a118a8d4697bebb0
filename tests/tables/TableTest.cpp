#include <gtest/gtest.h>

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

TEST(Table, NeverHasLessThanOneRowAndColumn) {
  Table t(0, 0);
  EXPECT_EQ(t.RowCount(), 1);
  EXPECT_EQ(t.ColCount(), 1);
  t.DeleteRow(0);
  EXPECT_EQ(t.RowCount(), 1);
}

}  // namespace
}  // namespace vexmora
