// Sound files of the definition table's previous shape, read as the table is now.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "MovedRows.h"
#include "MovedTables.h"
#include "ParameterTables.h"
#include "ProgramModel.h"
#include "ProgramPaths.h"
#include "SoundFile.h"
#include "SoundFileShapes.h"
#include "TableFile.h"
#include "TempDir.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;

// Rows 1, 3, 5 and 6 hold "99" in the edit table.
struct Moved : test::MovedTables {
  // These are the rows that have a line in a sound file. "99" is no value in the test files or
  // init sounds, so where it turns up in a result, it came from the edit table.
  Moved() {
    for (int r : {1, 3, 5, 6}) InputGrid.SetCell(EditCol::Input, r, "99");
  }
};

using Lines = std::vector<std::string>;

TEST(SoundFileShapes, AFileOfThePreviousShapeTakesTodaysLinesAndOthersStayAsTheyAre) {
  const Moved m;
  const Lines init = {"m", "1", "2", "7", "4", "Init", "Init Sound"};
  struct Case {
    const char* name;
    Lines lines, init, expected;
  };
  // The old values 10, 20, 30 belong to today's rows 1, 6 and 3, so they come out as 10, 30, new,
  // 20. The new row 5 takes the init sound's 7, or the edit table's 99 if the init sound is
  // missing or does not have today's shape. An empty line at the end is dropped in the conversion.
  // A file whose line count is not that of the previous shape is returned as it came.
  const std::vector<Case> cases = {
      {"previous shape", {"m", "10", "20", "30", "Bass", "Old"}, init, {"m", "10", "30", "7", "20", "Bass", "Old"}},
      {"previous shape, no init sound", {"m", "10", "20", "30", "Bass", "Old"}, {},
       {"m", "10", "30", "99", "20", "Bass", "Old"}},
      {"an init sound of another shape", {"m", "10", "20", "30", "Bass", "Old"}, {"m", "1", "Init", "Init Sound"},
       {"m", "10", "30", "99", "20", "Bass", "Old"}},
      {"previous shape and a trailing empty line", {"m", "10", "20", "30", "Bass", "Old", ""}, init,
       {"m", "10", "30", "7", "20", "Bass", "Old"}},
      {"cut short", {"m", "10", "20", "Bass"}, init, {"m", "10", "20", "Bass"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CurrentShapeLines(c.lines, m.InputGrid, m.MovedGrid, c.init), c.expected) << c.name;
  // Mark, three values, category and description make 6 lines; today's fourth value makes 7.
  EXPECT_EQ(FormerSoundFileLineCount(m.InputGrid, m.MovedGrid), 6u);
  EXPECT_EQ(SoundFileLineCount(m.InputGrid), 7u);
}

TEST(SoundFileShapes, AFileIsReadInTheShapeItFitsWholeTodaysFirst) {
  const Moved m;
  const Lines init = {"m", "1", "2", "7", "4", "Init", "Init Sound"};
  struct Case {
    const char* name;
    Lines lines, expected;
  };
  const std::vector<Case> cases = {
      {"today's shape", {"m", "10", "30", "5", "20", "Bass", "New"}, {"m", "10", "30", "5", "20", "Bass", "New"}},
      {"today's shape and a trailing empty line", {"m", "10", "30", "5", "20", "Bass", "New", ""},
       {"m", "10", "30", "5", "20", "Bass", "New", ""}},
      {"fitting both shapes", {"m", "1", "2", "3", "4", "c", "d"}, {"m", "1", "2", "3", "4", "c", "d"}},
      {"today's shape without its description (the load says so)", {"m", "10", "30", "5", "20", "Bass"},
       {"m", "10", "30", "5", "20", "Bass"}},
      {"the previous shape (Bus has no '30')", {"m", "10", "20", "30", "Bass", "Old"},
       {"m", "10", "30", "7", "20", "Bass", "Old"}},
      {"the previous shape and a trailing empty line", {"m", "10", "20", "30", "Bass", "Old", ""},
       {"m", "10", "30", "7", "20", "Bass", "Old"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SoundLinesNow(c.lines, m.Datagrid, m.InputGrid, m.MovedGrid, [&] { return init; }), c.expected)
        << c.name;

  // The init sound is read for a file of the previous shape only.
  bool initRead = false;
  // The init sound is passed as a function, so that the cost of reading it, and any failure to do
  // so, arises only when a file has to be converted.
  SoundLinesNow({"m", "10", "30", "5", "20", "Bass", "New"}, m.Datagrid, m.InputGrid, m.MovedGrid, [&] {
    initRead = true;
    return init;
  });
  EXPECT_FALSE(initRead);
}

TEST(SoundFileShapes, AFileThatFitsNeitherShapeIsRefusedWithTheFirstProblemOfEach) {
  const Moved m;
  struct Case {
    const char* name;
    Lines lines;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a value outside today's row, the description missing before", {"m", "10", "30", "50", "20"},
       "Fits neither the table as it is (Line 3 (Bus): '50' is outside 0...12) nor as it was before the rows of "
       "Moved.dat moved (Line 5 (description): the file ends before this line)"},
      {"the category missing today, the description before", {"m", "10", "30", "5", "20"},
       "Fits neither the table as it is (Line 5 (category): the file ends before this line) nor as it was before "
       "the rows of Moved.dat moved (Line 5 (description): the file ends before this line)"},
      {"a word for a value before any moved row: said once", {"m", "x", "1", "2", "3", "c", "d"},
       "Line 1 (Level): 'x' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // The init sound given here is empty, since neither shape fits and there is nothing to
      // convert.
      SoundLinesNow(c.lines, m.Datagrid, m.InputGrid, m.MovedGrid, [] { return Lines{}; });
      ADD_FAILURE() << "no error";
    } catch (const SoundShapeError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(SoundFileShapes, WithoutMovedRowsEveryFileStaysAsItIs) {
  const Moved m;
  Table none;
  // A table with its heading line only, so no row is listed as moved.
  ReadTableFileText(none, "Nr.\tName\tFormer\t\r\n");
  // Exactly the lines that the tests above convert with the filled table, so here only the empty
  // table can be what keeps them unchanged.
  const Lines six = {"m", "10", "20", "30", "Bass", "Old"};
  EXPECT_EQ(CurrentShapeLines(six, m.InputGrid, none, {}), six);
  // The load's own check then says what does not fit.
  const Lines bad = {"m", "x"};
  // With one shape to choose from there is no choice to refuse, so even lines that do not fit are
  // handed back without an error.
  EXPECT_EQ(SoundLinesNow(bad, m.Datagrid, m.InputGrid, none, [] { return Lines{}; }), bad);
  // With nothing moved, the former shape is today's: 7 lines, and the same rows in the same order.
  EXPECT_EQ(FormerSoundFileLineCount(m.InputGrid, none), 7u);
  EXPECT_EQ(FormerLineRows(none, {1, 3, 5, 6}), (std::vector<int>{1, 3, 5, 6}));
}

// The rows a file of the previous shipped table gave a line, as the rows they are now: the
// value rows of today but the routing page's (565-567, 570-572), with the sends back at their
// places on the amp pages (370, 371, 432, 433).
std::vector<int> PreviousShippedLineRows(const Table& InputGrid) {
  // Pairs of the former row and today's row. Sorting by the former row puts today's rows in the
  // order of the old file's lines.
  std::vector<std::pair<int, int>> byFormer;
  // Today's row first, then the former one. Row 566 is sorted as 370, so its value stands among
  // the amp page's lines in the old file and not near the end.
  const std::pair<int, int> sends[] = {{566, 370}, {567, 371}, {571, 432}, {572, 433}};
  for (int r : SoundLineRows(InputGrid)) {
    // These two rows are new with the routing page; an old file has no line for them.
    if (r == 565 || r == 570) continue;
    int former = r;
    for (const auto& [now, then] : sends)
      if (now == r) former = then;
    byFormer.emplace_back(former, r);
  }
  std::sort(byFormer.begin(), byFormer.end());
  std::vector<int> rows;
  for (const auto& [former, r] : byFormer) rows.push_back(r);
  return rows;
}

TEST(SoundFileShapes, AShippedSoundSavedBeforeTheRoutingPageLoadsWithItsSendsInTheirNewRows) {
  ProgramModel model{DiscardingOutput()};
  LoadProgramTables(model, ResolveDataPath(VEXMORA_DATA_DIR, "Data"));
  const Lines init = ReadSoundLines(model.InitSoundFile());

  // Every row's value in the old file is its row number within its range, the sends' their own.
  std::map<int, std::string> values;
  // The remainder makes neighbouring rows differ where their ranges allow it, so a value that
  // slips by a line is noticed. Row 75 would get 15 in a range of 0...99, but 12 in a range of
  // 0...12.
  for (int r : SoundLineRows(model.InputGrid))
    values[r] = std::to_string(std::clamp(r % 60, std::stoi(model.Datagrid.Cell(DefCol::Low, r)),
                                          std::stoi(model.Datagrid.Cell(DefCol::High, r))));
  // Four different values, so that two sends exchanged with each other would be noticed as well.
  values[566] = "11";
  values[567] = "22";
  values[571] = "33";
  values[572] = "44";
  Lines old = {"***VexmoraFile***"};
  for (int r : PreviousShippedLineRows(model.InputGrid)) old.push_back(values[r]);
  old.push_back("Bass");
  old.push_back("Saved before");
  // The mark, 365 values, the category and the description: 365 + 3 = 368. Today's table has two
  // value rows more, which makes 370.
  ASSERT_EQ(old.size(), 368u);  // 365 value rows then

  test::TempDir dir;
  const fs::path file = dir / "old.vxf";
  { std::ofstream(file, std::ios::binary) << SoundFileBytes(old); }
  // The file is complete at this point: the temporary stream above is closed at the end of its own
  // statement.
  const Lines loaded = ReadSoundFile(file, model);

  // The previous release read no further than the description: an empty line after it
  // changes nothing.
  const fs::path longer = dir / "old-longer.vxf";
  { std::ofstream(longer, std::ios::binary) << SoundFileBytes(old) << "\r\n"; }
  EXPECT_EQ(ReadSoundFile(longer, model), loaded);
  ASSERT_EQ(loaded.size(), SoundFileLineCount(model.InputGrid));
  const std::vector<int> rows = SoundLineRows(model.InputGrid);
  for (size_t k = 0; k < rows.size(); ++k) {
    const int r = rows[k];
    SCOPED_TRACE("row " + std::to_string(r) + " " + model.Datagrid.Cell(DefCol::Name, r));
    EXPECT_EQ(loaded[k + 1], r == 565 || r == 570 ? init[k + 1] : values[r]);
  }
  EXPECT_EQ(loaded[loaded.size() - 2], "Bass");
  EXPECT_EQ(loaded.back(), "Saved before");
  // The converted lines must also pass the check for today's shape, which covers the range of
  // every row, including the four sends.
  EXPECT_NO_THROW(CheckSoundLines(loaded, model.Datagrid, model.InputGrid));

  // A file saved today reads as it was saved.
  const fs::path today = dir / "today.vxf";
  { std::ofstream(today, std::ios::binary) << SoundFileBytes(loaded); }
  // Converted lines written out and read again must not be converted a second time, which would
  // move the sends once more.
  EXPECT_EQ(ReadSoundFile(today, model), loaded);
}

TEST(SoundFileShapes, AShippedSoundCutShortByTwoLinesIsReadInNeitherShape) {
  ProgramModel model{DiscardingOutput()};
  LoadProgramTables(model, ResolveDataPath(VEXMORA_DATA_DIR, "Data"));
  Lines cut = ReadSoundLines(model.InitSoundFile());
  ASSERT_EQ(cut.size(), 370u);
  // The two lines removed are the category and the description, so the mark and all 367 values
  // remain. The count of 368 matches the previous shape, so only the values can show that the file
  // is not of that shape.
  cut.resize(cut.size() - 2);  // as many lines as a sound of the previous shape has
  test::TempDir dir;
  const fs::path file = dir / "cut.vxf";
  { std::ofstream(file, std::ios::binary) << SoundFileBytes(cut); }
  try {
    ReadSoundFile(file, model);
    ADD_FAILURE() << "no error";
  } catch (const SoundShapeError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Fits neither the table as it is (Line 368 (category): the file ends before this line) nor as it was "
              "before the rows of Moved.dat moved (Line 272 (Time Mod Slope): '100' is outside 0...2)");
  }
}

}  // namespace
}  // namespace vexmora
