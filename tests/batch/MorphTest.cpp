// The morph between two sounds over a small definition table: the ends are the two sounds,
// numbers move linearly and round, stay inside their range, options and texts switch at the
// middle, and sounds of different lengths are refused.
#include <gtest/gtest.h>

#include <ostream>

#include "Morph.h"
#include "ParameterTables.h"
#include "TableFile.h"

namespace vexmora {
namespace {

// Rows: 1 opt 0..3, 2 scl -99..99, 3 scl 0..127, 4 scl 1..16, 5 of no type (a name).
Table Definitions() {
  Table Datagrid;
  ReadTableFileText(Datagrid,
                    "Nr.\tName\tType\tHigh\tLow\t1\t2\t3\tAdd1\tAdd2\tAdd3\t\r\n"
                    "1\tMode\topt\t3\t0\t0001\t0000\t\t0\t\t\t\r\n"
                    "2\tPitch\tscl\t99\t-99\t0002\t0000\t\t\t\t\t\r\n"
                    "3\tLevel\tscl\t127\t0\t0003\t0000\t\t\t\t\t\r\n"
                    "4\tChannel\tscl\t16\t1\t0004\t0000\t\t\t\t\t\r\n"
                    "5\tName\t\t\t\t\t\t\t\t\t\t\r\n");
  return Datagrid;
}

const std::vector<int> kRows{1, 2, 3, 4, 5};

struct MorphCase {
  const char* what;
  std::vector<std::string> first, second;
  int percent;
  std::vector<std::string> expected;
};

// The case by what it shows: the test's name, the same in every run (its bytes would hold pointers).
void PrintTo(const MorphCase& c, std::ostream* os) { *os << c.what; }

class MorphCases : public ::testing::TestWithParam<MorphCase> {};

TEST_P(MorphCases, GivesTheValuesAtThePosition) {
  const MorphCase& c = GetParam();
  EXPECT_EQ(MorphValues(Definitions(), kRows, c.first, c.second, c.percent), c.expected) << c.what;
}

const std::vector<std::string> kA{"0", "-99", "0", "1", "Soft"};
const std::vector<std::string> kB{"3", "99", "127", "16", "Hard"};

INSTANTIATE_TEST_SUITE_P(
    Positions, MorphCases,
    ::testing::Values(
        MorphCase{"the left end is the first sound", kA, kB, 0, kA},
        MorphCase{"the right end is the second sound", kA, kB, 100, kB},
        MorphCase{"below the middle options and texts keep the first", kA, kB, 49, {"0", "-2", "62", "8", "Soft"}},
        MorphCase{"from the middle on they take the second", kA, kB, 50, {"3", "0", "64", "9", "Hard"}},
        // -99 + 198 * 0.3 = -39.6, 127 * 0.3 = 38.1, 1 + 15 * 0.3 = 5.5.
        MorphCase{"numbers round to the nearest", kA, kB, 30, {"0", "-40", "38", "6", "Soft"}},
        // -99 * 0.5 + 0 = -49.5 rounds away from zero, as 49.5 does.
        MorphCase{"halves round away from zero", {"0", "-99", "99", "1", ""}, {"0", "0", "0", "1", ""}, 50,
                  {"0", "-50", "50", "1", ""}},
        MorphCase{"a value outside its range is brought inside", {"0", "0", "0", "0", "x"}, {"0", "0", "0", "0", "x"}, 20,
                  {"0", "0", "0", "1", "x"}},
        MorphCase{"a number that is no number on one side switches at the middle", {"2", "abc", "10", "5", "a"},
                  {"1", "20", "", "7", "b"}, 60, {"1", "20", "", "6", "b"}},
        MorphCase{"positions beyond the ends are the ends", kA, kB, 140, kB},
        MorphCase{"the same sound at both ends stays itself", kB, kB, 37, kB}));

TEST(Morph, SoundsOfDifferentLengthsAreRefused) {
  const Table Datagrid = Definitions();
  std::vector<std::string> shorter = kB;
  shorter.pop_back();
  EXPECT_THROW(MorphValues(Datagrid, kRows, kA, shorter, 50), MorphShapeError);
  EXPECT_THROW(MorphValues(Datagrid, {1, 2}, kA, kB, 50), MorphShapeError);
  try {
    MorphValues(Datagrid, kRows, kA, shorter, 50);
  } catch (const MorphShapeError& e) {
    EXPECT_STREQ(e.what(), "Cannot morph a sound of 5 values into one of 4 over 5 rows");
  }
}

}  // namespace
}  // namespace vexmora
