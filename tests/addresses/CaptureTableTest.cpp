// The capture table's row commands: numbering, where a row goes, and where the selection moves.
#include <gtest/gtest.h>

#include "CaptureTable.h"
#include "ListTables.h"
#include "ParameterTables.h"

namespace vexmora {
namespace {

// A capture table of `rows` rows after the header, each named after its first place.
Table Capture(int rows) {
  Table t = NewCaptureTable();
  t.SetRowCount(rows + 1);
  for (int r = 1; r <= rows; ++r) t.SetCell(DefCol::Name, r, "row" + std::to_string(r));
  RenumberCaptureRows(t);
  return t;
}

std::vector<std::string> Names(const Table& t) {
  std::vector<std::string> names;
  for (int r = 1; r <= t.LastRow(); ++r) names.push_back(t.Cell(DefCol::Name, r));
  return names;
}

void ExpectNumbered(const Table& t) {
  for (int r = 1; r <= t.LastRow(); ++r) EXPECT_EQ(t.Cell(DefCol::Nr, r), std::to_string(r));
}

TEST(CaptureTable, AppendingGivesTheNextCaptureRow) {
  Table t = NewCaptureTable();  // the header and one empty row
  EXPECT_EQ(AppendCaptureRow(t), 2);
  EXPECT_EQ(AppendCaptureRow(t), 3);
  EXPECT_EQ(t.RowCount(), 4);
  ExpectNumbered(t);
}

TEST(CaptureTable, InsertingMovesTheSelectionWithItsData) {
  struct Case {
    int at, selected, selectedAfter;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {2, 3, 4, {"row1", "", "row2", "row3"}},  // above the selection: it moves down
      {3, 3, 4, {"row1", "row2", "", "row3"}},  // at it: it moves down with its data
      {3, 2, 2, {"row1", "row2", "", "row3"}},  // below it: it stays
      {9, 2, 2, {"row1", "row2", "row3", ""}},  // beyond the last row: appended
      {1, 0, 0, {"", "row1", "row2", "row3"}},  // no selection
  };
  for (const Case& c : cases) {
    Table t = Capture(3);
    EXPECT_EQ(InsertCaptureRow(t, c.at, c.selected), c.selectedAfter) << c.at;
    EXPECT_EQ(Names(t), c.names) << c.at;
    ExpectNumbered(t);
  }
}

TEST(CaptureTable, DeletingKeepsTheSelectionOnItsDataWhereItCan) {
  struct Case {
    int rows, at, top, selected, selectedAfter;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {3, 2, 1, 3, 2, {"row1", "row3"}},          // above the selection: it moves up
      {3, 2, 1, 2, 2, {"row1", "row3"}},          // its own row: the next one comes to it
      {3, 3, 1, 3, 2, {"row1", "row2"}},          // the last row: the selection goes to the new last
      {3, 2, 3, 3, 3, {"row1", "row2", "row3"}},  // above the top visible row: nothing
      {3, 0, 0, 1, 1, {"row1", "row2", "row3"}},  // the header: nothing
      {3, 5, 1, 1, 1, {"row1", "row2", "row3"}},  // beyond the last row: nothing
      {1, 1, 1, 1, 1, {"row1"}},                  // two rows in all: nothing
  };
  for (const Case& c : cases) {
    Table t = Capture(c.rows);
    EXPECT_EQ(DeleteCaptureRow(t, c.at, c.top, c.selected), c.selectedAfter) << c.at;
    EXPECT_EQ(Names(t), c.names) << c.at;
    ExpectNumbered(t);
  }
}

}  // namespace
}  // namespace vexmora
