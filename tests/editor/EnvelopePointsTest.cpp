/*
 * Checks the points ComputeEnvelope returns for a graph number, and the row FindGroupRow finds for
 * a heading. Edit builds a whole edit table in memory; ComputeEnvelope turns it into a white and a
 * red line, which are compared with the expected points. The tests share no state, and a cell that
 * is not a number must end in ConversionError.
 */
#include <gtest/gtest.h>

#include <map>

#include "EnvelopePoints.h"
#include "Errors.h"
#include "GroupNavigation.h"
#include "ParameterTables.h"

namespace vexmora {
namespace {

using Points = std::vector<EnvPoint>;

// An edit table whose "Input" is "0" on every row but the given ones.
Table Edit(const std::map<int, std::string>& inputs) {
  // Rows run from 0 to 470. Those from 1 on get a number first, since an empty cell that a graph
  // reads raises ConversionError.
  Table InputGrid = NewEditTable();
  InputGrid.SetRowCount(471);
  for (int r = 1; r <= 470; ++r) InputGrid.SetCell(EditCol::Input, r, "0");
  for (const auto& [row, text] : inputs) InputGrid.SetCell(EditCol::Input, row, text);
  return InputGrid;
}

TEST(EnvelopePoints, PointTables) {
  const Points zero5 = {{0, 0}, {0, 0}, {0, 0}, {99, 0}, {99, 0}};
  const Points zero6 = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {99, 0}, {99, 0}};
  struct Case {
    const char* name;
    std::map<int, std::string> inputs;
    int graph;
    Points white, red;
  };
  // Times add up to x and levels are y: amp 1 has times 10, 20 and 30, so x runs 0, 10, 30, 60; a
  // fixed stretch of 99 gives 159, and the last time, 40, gives 199.
  const std::vector<Case> cases = {
      {"all zero, graph 1", {}, 1, zero5, {}},
      {"all zero, graph 2", {}, 2, zero6, zero6},
      {"all zero, graph 3", {}, 3, zero6, zero6},
      {"amp 1 levels and times",
       {{398, "1"}, {399, "2"}, {400, "3"}, {401, "4"}, {403, "10"}, {404, "20"}, {405, "30"}, {406, "40"}},
       2,
       {{0, 1}, {10, 2}, {30, 3}, {60, 4}, {159, 4}, {199, 0}},
       zero6},
      {"amp 2 on the red line",
       {{461, "5"}, {462, "6"}, {463, "7"}, {464, "8"}, {466, "1"}, {467, "2"}, {468, "3"}, {469, "4"}},
       2,
       zero6,
       {{0, 5}, {1, 6}, {3, 7}, {6, 8}, {105, 8}, {109, 0}}},
      {"pitch EG: levels 141-143, times 145-147",
       {{141, "-10"}, {142, "50"}, {143, "-20"}, {145, "5"}, {146, "7"}, {147, "9"}, {144, "88"}},
       1,
       {{0, -10}, {5, 50}, {12, 0}, {111, 0}, {120, -20}},
       {}},
      {"filter EGs end at their release levels",
       {{233, "1"},
        {234, "2"},
        {235, "3"},
        {236, "4"},
        {237, "-5"},
        {239, "10"},
        {242, "1"},
        {338, "7"},
        {340, "2"},
        {238, "77"},
        {339, "66"}},
       3,
       {{0, 1}, {10, 2}, {10, 3}, {10, 4}, {109, 4}, {110, -5}},
       {{0, 0}, {2, 0}, {2, 0}, {2, 0}, {101, 0}, {101, 7}}},
      {"a negative segment moves the points left",
       {{403, "-50"}},
       2,
       {{0, 0}, {-50, 0}, {-50, 0}, {-50, 0}, {49, 0}, {49, 0}},
       zero6},
      {"rows 402 and 465 change nothing", {{402, "55"}, {465, "44"}}, 2, zero6, zero6},
      {"another graph number gives no lines", {}, 4, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnvelopeLines lines = ComputeEnvelope(Edit(c.inputs), c.graph);
    EXPECT_EQ(lines.white, c.white);
    EXPECT_EQ(lines.red, c.red);
  }
}

TEST(EnvelopePoints, ACellThatIsNotANumberStopsAtItsRead) {
  // Row 399 is read before row 461, so its text is the one the error names.
  try {
    ComputeEnvelope(Edit({{399, "x"}, {461, ""}}), 2);
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
  }
  // An empty cell is no number either.
  EXPECT_THROW(ComputeEnvelope(Edit({{147, ""}}), 1), ConversionError);
}

// Spaces do not count: the edit page's "Filter1EG" reaches the heading "Filter1 EG".
TEST(GroupNavigation, TheLastMatchingRowWins) {
  // Cells are set by column, then row. A search that stopped at the first Velozone would return 2.
  Table t(2, 6);
  t.SetCell(1, 0, "Function");
  t.SetCell(1, 2, "Velozone");
  t.SetCell(1, 4, "Velozone");
  t.SetCell(1, 5, "Filter1 EG");
  EXPECT_EQ(FindGroupRow(t, 1, "Velozone"), 4);
  EXPECT_EQ(FindGroupRow(t, 1, "Function"), 0);
  EXPECT_EQ(FindGroupRow(t, 1, "Filter1EG"), 5);
  EXPECT_EQ(FindGroupRow(t, 1, "Filter1 EG"), 5);
  EXPECT_EQ(FindGroupRow(t, 1, "Filter2EG"), -1);
  // Part of a heading is no match, and only the given column is searched.
  EXPECT_EQ(FindGroupRow(t, 1, "Velo"), -1);
  EXPECT_EQ(FindGroupRow(t, 0, "Velozone"), -1);
}

}  // namespace
}  // namespace vexmora
