// Random and clean-up list entries of rows that moved, brought to the table as it is now.
#include <gtest/gtest.h>

#include "ListTables.h"
#include "MovedEntries.h"
#include "MovedTables.h"
#include "ParameterTables.h"
#include "TableFile.h"

namespace vexmora {
namespace {

// MovedTables, and "Left" and "Right" swapped rows 7 and 8.
struct SwappedTables : test::MovedTables {
  SwappedTables()
      : MovedTables("7\tLeft\tscl\t9\t0\t0007\t0000\t\t\t\t\t\r\n8\tRight\tscl\t9\t0\t0008\t0000\t\t\t\t\t\r\n",
                    "7\tLeft\t8\t\r\n8\tRight\t7\t\r\n") {}
};

// A clean-up list of the given entries (number, function, values) and its blank last row.
Table CleanUpList(const std::vector<std::array<const char*, 3>>& entries) {
  Table list = NewCleanUpList();
  for (size_t e = 0; e < entries.size(); ++e) {
    const int row = static_cast<int>(e) + 1;
    for (int c = 0; c < 3; ++c) list.SetCell(c, row, entries[e][static_cast<size_t>(c)]);
    list.SetCell(CleanCol::Inp, row, std::to_string(row));
    list.AppendRow();
  }
  return list;
}

TEST(MovedEntries, EntriesOfMovedRowsFollowThemAndTheRestStay) {
  const SwappedTables t;
  struct Case {
    const char* name;
    std::array<const char*, 3> entry;
    const char* number;  // after the load; nullptr: left out
  };
  const std::vector<Case> cases = {
      {"a moved row, saved before", {"2", "Send", "0...127"}, "6"},
      {"a moved row, saved today", {"6", "Send", "0...127"}, "6"},
      {"swapped, saved before", {"8", "Left", "0...9"}, "7"},
      {"swapped, saved today", {"8", "Right", "0...9"}, "8"},
      {"a row that kept its number", {"3", "Pan", "0...127"}, "3"},
      {"any name at a number nothing moved from", {"3", "Anything", "0...1"}, "3"},
      {"a heading entry at a moved row's number", {"2", "Old heading", ""}, "2"},
      {"a moved row's number naming neither", {"2", "Other", "0...127"}, nullptr},
      {"a swapped row's number naming neither", {"7", "Other", "0...9"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table list = CleanUpList({c.entry, {"1", "Level", "0...127"}});
    if (c.number) {
      EXPECT_NO_THROW(
          RenumberMovedEntries(list, CleanCol::Number, CleanCol::Function, CleanCol::Values, t.InputGrid, t.MovedGrid));
      EXPECT_EQ(list.Cell(CleanCol::Number, 1), c.number);
      EXPECT_EQ(list.Cell(CleanCol::Function, 1), c.entry[1]);
      EXPECT_EQ(list.Cell(CleanCol::Inp, 1), "1");
      EXPECT_EQ(list.RowCount(), 4);
    } else {
      try {
        RenumberMovedEntries(list, CleanCol::Number, CleanCol::Function, CleanCol::Values, t.InputGrid, t.MovedGrid);
        ADD_FAILURE() << "no error";
      } catch (const LeftOutEntriesError& e) {
        EXPECT_EQ(std::string(e.what()), "Left out of the list (no parameter of that name at their number or where it "
                                         "moved): " + std::string(c.entry[0]) + " (Other).");
      }
      // The other entries are all there, the blank row last.
      ASSERT_EQ(list.RowCount(), 3);
      EXPECT_EQ(list.Cell(CleanCol::Number, 1), "1");
      EXPECT_EQ(list.Cell(CleanCol::Inp, 1), "2");
      EXPECT_EQ(list.Cell(CleanCol::Number, 2), "");
    }
  }
}

TEST(MovedEntries, EveryEntryLeftOutIsNamedOnce) {
  const SwappedTables t;
  Table list = CleanUpList({{"2", "Gone", "0...1"}, {"2", "Send", "0...127"}, {"7", "Other", "0...9"}});
  try {
    RenumberMovedEntries(list, CleanCol::Number, CleanCol::Function, CleanCol::Values, t.InputGrid, t.MovedGrid);
    ADD_FAILURE() << "no error";
  } catch (const LeftOutEntriesError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Left out of the list (no parameter of that name at their number or where it moved): 2 (Gone), 7 (Other).");
  }
  ASSERT_EQ(list.RowCount(), 3);
  EXPECT_EQ(list.Cell(CleanCol::Number, 1), "6");
}

}  // namespace
}  // namespace vexmora
