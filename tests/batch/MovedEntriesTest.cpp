// Random and clean-up list entries of rows that moved, brought to the table as it is now.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "ListFiles.h"
#include "ListTables.h"
#include "MovedEntries.h"
#include "MovedRows.h"
#include "MovedTables.h"
#include "ParameterTables.h"
#include "ProgramModel.h"
#include "ProgramPaths.h"
#include "TableFile.h"
#include "TempDir.h"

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
          MoveEntriesOfMovedRows(list, kCleanUpListColumns, t.InputGrid, t.MovedGrid));
      EXPECT_EQ(list.Cell(CleanCol::Number, 1), c.number);
      EXPECT_EQ(list.Cell(CleanCol::Function, 1), c.entry[1]);
      EXPECT_EQ(list.Cell(CleanCol::Inp, 1), "1");
      EXPECT_EQ(list.RowCount(), 4);
    } else {
      try {
        MoveEntriesOfMovedRows(list, kCleanUpListColumns, t.InputGrid, t.MovedGrid);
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
    MoveEntriesOfMovedRows(list, kCleanUpListColumns, t.InputGrid, t.MovedGrid);
    ADD_FAILURE() << "no error";
  } catch (const LeftOutEntriesError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Left out of the list (no parameter of that name at their number or where it moved): 2 (Gone), 7 (Other).");
  }
  ASSERT_EQ(list.RowCount(), 3);
  EXPECT_EQ(list.Cell(CleanCol::Number, 1), "6");
}

TEST(MovedEntries, AnEntryOfTheSameRowNowBesideAMovedOneGoes) {
  const test::MovedTables t;
  // As an earlier release saved a list it had renumbered in place, beside today's entry.
  Table list = CleanUpList({{"6", "Send", "0...127"}, {"1", "Level", "0...127"}, {"2", "Send", "0...127"}});
  MoveEntriesOfMovedRows(list, kCleanUpListColumns, t.InputGrid, t.MovedGrid);
  ASSERT_EQ(list.RowCount(), 4);
  EXPECT_EQ(list.Cell(CleanCol::Number, 1), "1");
  EXPECT_EQ(list.Cell(CleanCol::Number, 2), "6");
  EXPECT_EQ(list.Cell(CleanCol::Inp, 2), "3");  // the moved entry's own
}

namespace fs = std::filesystem;

// The shipped tables, All.rnd among them, as the program loads them.
struct Shipped {
  ProgramModel model{DiscardingOutput()};
  Table all;
  Shipped() {
    LoadProgramTables(model, ResolveDataPath(VEXMORA_DATA_DIR, "Data"));
    all = ReadRandomListFile(ResolveDataPath(VEXMORA_DATA_DIR, "Data") / "All.rnd");
  }
  const Table& Moved() { return MovedRowsOf(model); }
};

// The routing page's sends and the amp pages' rows they had before it came.
constexpr std::pair<int, int> kSends[] = {{566, 370}, {567, 371}, {571, 432}, {572, 433}};

// All.rnd as the previous release shipped it and a user set it: rows 1 to 562, the sends on
// the amp pages with bounds, "Inp" and switch of their own, then the blank row. `inPlace` gives
// the sends their numbers now where they stand, as an earlier load of this release saved it.
Table PreviousRandomList(const Table& all, bool inPlace) {
  Table list(RndCol::Count, 1);
  for (int c = 0; c < RndCol::Count; ++c) list.SetCell(c, 0, all.Cell(c, 0));
  for (int r = 1; r <= 562; ++r) {
    list.AppendRow();
    for (int c = 0; c < RndCol::Count; ++c) list.SetCell(c, r, all.Cell(c, r));
  }
  for (const auto& [now, then] : kSends) {
    for (int c = 0; c < RndCol::Count; ++c) list.SetCell(c, then, all.Cell(c, now));
    if (!inPlace) list.SetCell(RndCol::Number, then, std::to_string(then));
    list.SetCell(RndCol::High, then, std::to_string(now - 470));
    list.SetCell(RndCol::Low, then, "10");
    list.SetCell(RndCol::Inp, then, "50");
    list.SetCell(RndCol::Off, then, now % 2 ? "F" : "");
  }
  list.AppendRow();
  return list;
}

TEST(MovedEntries, ThePreviousFullRandomListTakesTodaysRowsWithTheUsersSends) {
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "saved after a load that renumbered in place" : "saved by the previous release");
    Shipped s;
    test::TempDir dir;
    const fs::path file = dir / "old.rnd";
    { std::ofstream(file, std::ios::binary) << TableFileBytes(PreviousRandomList(s.all, inPlace)); }
    Table list = ReadRandomListFile(file);
    ASSERT_EQ(list.RowCount(), 564);
    ASSERT_NO_THROW(MoveEntriesOfMovedRows(list, kRandomListColumns, s.model.InputGrid, s.Moved()));

    // One row per table row, as All.rnd: the headings of the routing page, the rows the sends
    // left and the new selects as shipped; nothing twice.
    ASSERT_EQ(list.RowCount(), s.all.RowCount());
    std::set<std::string> numbers;
    for (int r = 1; r <= list.RowCount() - 2; ++r) {
      SCOPED_TRACE("row " + std::to_string(r));
      EXPECT_EQ(list.Cell(RndCol::Number, r), std::to_string(r));
      EXPECT_TRUE(numbers.insert(list.Cell(RndCol::Number, r)).second);
      const bool send = r == 566 || r == 567 || r == 571 || r == 572;
      if (send) continue;
      for (int c : {RndCol::Function, RndCol::Values, RndCol::High, RndCol::Low})
        EXPECT_EQ(list.Cell(c, r), s.all.Cell(c, r)) << c;
    }
    EXPECT_EQ(list.Cell(RndCol::Function, 563), "Edit - Routing");
    EXPECT_EQ(list.Cell(RndCol::Off, 565), "F");
    for (const auto& [now, then] : kSends) {
      SCOPED_TRACE(now);
      EXPECT_EQ(list.Cell(RndCol::Function, now), s.all.Cell(RndCol::Function, now));
      EXPECT_EQ(list.Cell(RndCol::High, now), std::to_string(now - 470));
      EXPECT_EQ(list.Cell(RndCol::Low, now), "10");
      EXPECT_EQ(list.Cell(RndCol::Inp, now), "50");
      EXPECT_EQ(list.Cell(RndCol::Off, now), now % 2 ? "F" : "");
    }
    for (int c = 0; c < RndCol::Count; ++c) EXPECT_EQ(list.Cell(c, list.LastRow()), "");

    // Saved and loaded again, it stays as it is.
    { std::ofstream(file, std::ios::binary) << TableFileBytes(list); }
    Table again = ReadRandomListFile(file);
    MoveEntriesOfMovedRows(again, kRandomListColumns, s.model.InputGrid, s.Moved());
    EXPECT_EQ(TableFileBytes(again), TableFileBytes(list));
  }
}

TEST(MovedEntries, APreviousCleanUpListTakesTheSendsNumbersNowInItsOwnOrder) {
  Shipped s;
  test::TempDir dir;
  const fs::path file = dir / "old.cln";
  {
    std::ofstream(file, std::ios::binary) << "Number\tFunction\tValues\tInp\tSelected\t\r\n"
                                             "433\tSend2 (MFX2)\t0...127\t12\t12\t\r\n"
                                             "369\tPan AMS Intensity\t-99...99\t-5\t-5\t\r\n"
                                             "370\tSend1 (MFX1)\t0...127\t64\t64\t\r\n";
  }
  Table list = ReadCleanUpListFile(file);
  ASSERT_NO_THROW(MoveEntriesOfMovedRows(list, kCleanUpListColumns, s.model.InputGrid, s.Moved()));
  EXPECT_EQ(TableFileBytes(list),
            "Number\tFunction\tValues\tInp\tSelected\t\r\n"
            "572\tSend2 (MFX2)\t0...127\t12\t12\t\r\n"
            "369\tPan AMS Intensity\t-99...99\t-5\t-5\t\r\n"
            "566\tSend1 (MFX1)\t0...127\t64\t64\t\r\n"
            "\t\t\t\t\t\r\n");
}

}  // namespace
}  // namespace vexmora
