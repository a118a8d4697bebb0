// What a refusal marks and names, and what clears the marks.
#include <gtest/gtest.h>

#include "AddressedRows.h"
#include "RefusalMarks.h"

namespace vexmora {
namespace {

using test::ChangeAt;
constexpr auto L = InstrumentAnswer::LoadError, F = InstrumentAnswer::FormatError, C = InstrumentAnswer::Completed;

// The three parameters land in table rows 2, 3 and 4, the numbers the tests expect.
Table Rows() {
  return test::AddressedRows({{"Cutoff", "0100", "0000"}, {"Hold", "0101", "0000"}, {"Level", "0102", "0000"}});
}

TEST(RefusalMarks, RefusalsMarkTheirRowsNewestFirstAndATakenChangeClearsItsRow) {
  const Table Datagrid = Rows();
  RefusalMarks marks;
  EXPECT_FALSE(marks.AnyRefused());
  EXPECT_EQ(marks.StatusText(Datagrid), "");
  EXPECT_EQ(marks.Take(Datagrid, L, ChangeAt(0x100, 0)), std::vector<int>{2});
  EXPECT_EQ(marks.Take(Datagrid, F, ChangeAt(0x102, 0, 5)), std::vector<int>{4});
  // Row 2 moves to the front without a second entry, so the line below names it once, ahead of row
  // 4.
  EXPECT_EQ(marks.Take(Datagrid, L, ChangeAt(0x100, 0, 3)), std::vector<int>{2});  // marked already: the newest now
  EXPECT_TRUE(marks.AnyRefused());
  EXPECT_TRUE(marks.IsMarked(2) && marks.IsMarked(4) && !marks.IsMarked(3));
  EXPECT_EQ(marks.StatusText(Datagrid), "Refused: 2 Cutoff, 4 Level (format error)");

  EXPECT_EQ(marks.Take(Datagrid, C, ChangeAt(0x100, 0, 1)), std::vector<int>{2});
  EXPECT_EQ(marks.StatusText(Datagrid), "Refused: 4 Level (format error)");
  EXPECT_EQ(marks.Take(Datagrid, C, ChangeAt(0x101, 0)), std::vector<int>{3});  // never marked
  EXPECT_FALSE(marks.IsMarked(3));

  // A dump request belongs to no row, so no row comes back and the refusal is only counted.
  EXPECT_EQ(marks.Take(Datagrid, L, BuildProgramDumpRequest(1)), std::vector<int>{});
  EXPECT_EQ(marks.StatusText(Datagrid),
            "Refused: 4 Level (format error); 1 message without a parameter row");
  // Clear returns the rows that were marked and also resets the count of messages without a row,
  // which leaves the line empty.
  EXPECT_EQ(marks.Clear(), std::vector<int>{4});
  EXPECT_FALSE(marks.AnyRefused());
  EXPECT_EQ(marks.StatusText(Datagrid), "");
}

TEST(RefusalMarks, TheLineNamesTheNewestRowsAndCountsTheRest) {
  std::vector<std::tuple<std::string, std::string, std::string>> rows;
  // P0 sits in row 2 with address 0200, and P7 in row 9 with 0207.
  for (int i = 0; i < 8; ++i) rows.emplace_back("P" + std::to_string(i), "020" + std::to_string(i), "0000");
  const Table Datagrid = test::AddressedRows(rows);
  RefusalMarks marks;
  for (uint32_t i = 0; i < 8; ++i) marks.Take(Datagrid, L, ChangeAt(0x200 + i, 0));
  // Six rows are named, and 8 - 6 leaves the 2 more.
  EXPECT_EQ(marks.StatusText(Datagrid),
            "Refused: 9 P7, 8 P6, 7 P5, 6 P4, 5 P3, 4 P2 and 2 more");
}

}  // namespace
}  // namespace vexmora
