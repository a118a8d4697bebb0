#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "CleanUp.h"
#include "Errors.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "RandomList.h"
#include "Randomize.h"
#include "RecordingSender.h"
#include "TableFile.h"
#include "Undo.h"
#include "ValueCodes.h"

namespace vexmora {
namespace {

// Parameter rows: 1 group, 2 opt 0..2 on list 0, 3 scl -99..99, 4 scl 0..127, 5 other type 0..5,
// 6 scl 1..16 (which starts at 0, outside its range, as every parameter starts).
struct Batch {
  test::RecordingSender out;
  ProgramModel model{out};
  Table &Datagrid = model.Datagrid, &OptGrid = model.OptGrid, &InputGrid = model.InputGrid, &RndGrid = model.RndGrid,
        &cleangrid = model.cleangrid;
  std::string& code = model.LastValueCode;
  std::vector<std::string> captions;
  std::vector<std::string> undoValues;
  std::string undoKind;
  int snapshots = 0;
  BatchContext c{model, [this](const std::string& t) { captions.push_back(t); }};

  Batch() {
    ReadTableFileText(Datagrid,
                      "Nr.\tName\tType\tHigh\tLow\t1\t2\t3\tAdd1\tAdd2\tAdd3\t\r\n"
                      "1\tBasic\t\t\t\t\t\t\tc\t\t\t\r\n"
                      "2\tMode\topt\t2\t0\t0002\t0000\t\t0\t\t\t\r\n"
                      "3\tPitch\tscl\t99\t-99\t0003\t0000\t\t\t\t\t\r\n"
                      "4\tLevel\tscl\t127\t0\t0004\t0000\t\t\t\t\t\r\n"
                      "5\tOdd\txyz\t5\t0\t0005\t0000\t\t\t\t\t\r\n"
                      "6\tVoices\tscl\t16\t1\t0006\t0000\t\t\t\t\t\r\n");
    ReadTableFileText(OptGrid, "Single\t\r\nDouble\t\r\nDrums\t\r\n");
    BuildEditRows(Datagrid, InputGrid);
    WriteRangeTextsAndColours(Datagrid, InputGrid);
    WriteInitialValues(Datagrid, OptGrid, InputGrid);
    RndGrid.SetRowCount(7);
    for (int r = 1; r <= 5; ++r) {
      RndGrid.SetCell(RndCol::Number, r, std::to_string(r));
      RndGrid.SetCell(RndCol::Function, r, InputGrid.Cell(EditCol::Function, r));
      RndGrid.SetCell(RndCol::Values, r, InputGrid.Cell(EditCol::Values, r));
      RndGrid.SetCell(RndCol::Inp, r, InputGrid.Cell(EditCol::Input, r));
      if (r > 1) RndGrid.SetCell(RndCol::Off, r, "F");  // off, as after start-up
    }
  }
  std::function<void()> Snapshot(const char* name) {
    return [this, name] {
      ++snapshots;
      TakeUndoSnapshot(UndoState{undoValues, undoKind}, name, RndGrid, cleangrid, InputGrid);
    };
  }
  // The rows and value codes of the messages sent so far, then cleared.
  std::vector<std::pair<int, std::string>> Sent() {
    std::vector<std::pair<int, std::string>> sent;
    for (const auto& m : out.messages) {
      char value[8];
      std::snprintf(value, sizeof value, "%02X%02X", m[10], m[11]);
      sent.emplace_back(m[7], value);
    }
    out.messages.clear();
    return sent;
  }
  void Switch(int row, const char* flag) { RndGrid.SetCell(RndCol::Off, row, flag); }
};

SeedSource Seed(uint32_t seed) {
  return [seed] { return seed; };
}

// The message of the error `f` raises; empty when it completes.
template <typename F>
std::string ErrorOf(F&& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

// Every value from lo to hi.
std::set<int> Span(int lo, int hi) {
  std::set<int> values;
  for (int v = lo; v <= hi; ++v) values.insert(v);
  return values;
}

TEST(Randomize, DrawsAreUniformOverTheClosedRange) {
  std::mt19937 generator(12345);
  std::map<int, int> counts;
  const int n = 60000;
  for (int i = 0; i < n; ++i) ++counts[Draw(generator, -2, 3)];
  ASSERT_EQ(counts.size(), 6u);  // both ends reached
  double chi = 0;
  for (const auto& [value, count] : counts) {
    const double expected = n / 6.0;
    chi += (count - expected) * (count - expected) / expected;
  }
  EXPECT_LT(chi, 20.5);  // 5 degrees of freedom, p = 0.001
}

TEST(Randomize, RndListVisitsTheSwitchedOnEntriesInOrder) {
  Batch b;
  b.Switch(2, "");
  b.Switch(3, "");
  b.Switch(4, "F");
  b.RndGrid.SetCell(RndCol::High, 3, "10");
  b.RndGrid.SetCell(RndCol::Low, 3, "10");
  RandomizeList(b.c, b.RndGrid, b.Snapshot(kUndoRandom), Seed(7));
  EXPECT_EQ(b.captions, (std::vector<std::string>{"Randomizing...", "Ready..."}));
  EXPECT_EQ(b.snapshots, 1);
  const auto sent = b.Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].first, 2);
  EXPECT_EQ(sent[1], std::make_pair(3, EncodeScalar(10)));
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Input, 3), "10");
  EXPECT_EQ(b.RndGrid.Cell(RndCol::Inp, 3), "10");
  const int mode = std::stoi(b.InputGrid.Cell(EditCol::Input, 2));
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Selected, 2), b.OptGrid.Cell(0, mode));
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Input, 4), "0");  // switched off: untouched
}

TEST(Randomize, TheSameSeedDrawsTheSameValues) {
  Batch a, b;
  for (Batch* x : {&a, &b}) {
    for (int r = 2; r <= 4; ++r) x->Switch(r, "");
    RandomizeList(
        x->c, x->RndGrid, [] {}, Seed(99));
  }
  EXPECT_EQ(a.Sent(), b.Sent());
}

TEST(Randomize, RndInDrawsWithinTheSpreadKeptInsideTheRange) {
  std::set<int> atHigh, atLow;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    Batch b;
    b.Switch(3, "");
    b.Switch(4, "");
    b.RndGrid.SetCell(RndCol::Inp, 3, "99");  // at High
    b.RndGrid.SetCell(RndCol::Inp, 4, "0");   // at Low
    RandomizeIn(
        b.c, b.RndGrid, [] { return 5; }, [] {}, Seed(seed));
    atHigh.insert(std::stoi(b.InputGrid.Cell(EditCol::Input, 3)));
    atLow.insert(std::stoi(b.InputGrid.Cell(EditCol::Input, 4)));
  }
  EXPECT_EQ(atHigh, (std::set<int>{94, 95, 96, 97, 98, 99}));
  EXPECT_EQ(atLow, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST(Randomize, RndInWithNoSpreadSendsTheSameValuesAgain) {
  Batch b;
  b.Switch(3, "");
  b.RndGrid.SetCell(RndCol::Inp, 3, "-12");
  RandomizeIn(
      b.c, b.RndGrid, [] { return 0; }, b.Snapshot(kUndoRandom), Seed(1));
  EXPECT_EQ(b.captions, (std::vector<std::string>{"Randomize In...", "Ready..."}));
  EXPECT_EQ(b.Sent(), (std::vector<std::pair<int, std::string>>{{3, EncodeScalar(-12)}}));
}

TEST(Randomize, CrossingBoundsSkipTheEntryAndOtherTypesSendNothing) {
  Batch b;
  b.Switch(3, "");
  b.Switch(5, "");
  b.RndGrid.SetCell(RndCol::High, 3, "1");
  b.RndGrid.SetCell(RndCol::Low, 3, "2");
  RandomizeList(
      b.c, b.RndGrid, [] {}, Seed(3));
  EXPECT_TRUE(b.Sent().empty());
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Input, 3), "0");
  EXPECT_EQ(b.RndGrid.Cell(RndCol::Inp, 5), b.InputGrid.Cell(EditCol::Input, 5));  // written, not sent

  Batch in;
  in.Switch(4, "");
  in.RndGrid.SetCell(RndCol::Inp, 4, "200");  // further outside the range than the spread
  RandomizeIn(
      in.c, in.RndGrid, [] { return 5; }, [] {}, Seed(3));
  EXPECT_TRUE(in.Sent().empty());
}

// An entry's own bounds narrow the parameter's range and never widen it; bounds that miss it
// leave the entry alone. Over fixed seeds every value of the overlap is drawn, both ends too.
TEST(Randomize, RndListDrawsOnlyWhereTheEntrysBoundsMeetTheRange) {
  struct Case {
    int row;
    const char *high, *low;
    int lo, hi;  // lo > hi: skipped
  };
  const Case cases[] = {
      {4, "200", "124", 124, 127}, {4, "3", "-50", 0, 3},  {2, "5", "", 0, 2},   {3, "", "95", 95, 99},
      {4, "20000", "20000", 1, 0}, {4, "-1", "-10", 1, 0}, {3, "", "100", 1, 0}, {6, "0", "-5", 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.row) + ": " + k.low + " to " + k.high);
    std::set<int> drawn;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      Batch b;
      if (k.row == 6) AddToRandomList(b.RndGrid, b.InputGrid, 6);
      const std::string inp = b.RndGrid.Cell(RndCol::Inp, k.row);
      const std::string input = b.InputGrid.Cell(EditCol::Input, k.row);
      b.Switch(k.row, "");
      b.RndGrid.SetCell(RndCol::High, k.row, k.high);
      b.RndGrid.SetCell(RndCol::Low, k.row, k.low);
      RandomizeList(
          b.c, b.RndGrid, [] {}, Seed(seed));
      const auto sent = b.Sent();
      if (k.lo > k.hi) {
        ASSERT_TRUE(sent.empty());
        ASSERT_EQ(b.InputGrid.Cell(EditCol::Input, k.row), input);
        ASSERT_EQ(b.RndGrid.Cell(RndCol::Inp, k.row), inp);
        continue;
      }
      ASSERT_EQ(sent.size(), 1u);
      drawn.insert(std::stoi(b.InputGrid.Cell(EditCol::Input, k.row)));
    }
    if (k.lo <= k.hi) {
      EXPECT_EQ(drawn, Span(k.lo, k.hi));
    }
  }
}

// "RND In" spreads around the list's "Inp", not the edit table's "Input", and keeps to the
// part of the spread inside the range; the list's own bounds play no part, however wide.
TEST(Randomize, RndInDrawsAroundTheListsInpWithinTheRange) {
  struct Case {
    int row;
    const char* inp;
    int spread;
    int lo, hi;  // lo > hi: skipped
  };
  const Case cases[] = {
      {4, "125", 5, 120, 127}, {3, "-97", 3, -99, -94}, {2, "1", 5, 0, 2},   {4, "130", 5, 125, 127},
      {4, "-3", 4, 0, 1},      {6, "0", 2, 1, 2},       {4, "133", 5, 1, 0}, {6, "-2", 2, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.row) + ": " + k.inp + " spread " + std::to_string(k.spread));
    std::set<int> drawn;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      Batch b;
      if (k.row == 6) AddToRandomList(b.RndGrid, b.InputGrid, 6);
      b.Switch(k.row, "");
      b.RndGrid.SetCell(RndCol::Inp, k.row, k.inp);
      b.InputGrid.SetCell(EditCol::Input, k.row, "50");
      b.RndGrid.SetCell(RndCol::High, k.row, "20000");
      b.RndGrid.SetCell(RndCol::Low, k.row, "-20000");
      RandomizeIn(
          b.c, b.RndGrid, [&k] { return k.spread; }, [] {}, Seed(seed));
      const auto sent = b.Sent();
      if (k.lo > k.hi) {
        ASSERT_TRUE(sent.empty());
        ASSERT_EQ(b.InputGrid.Cell(EditCol::Input, k.row), "50");
        ASSERT_EQ(b.RndGrid.Cell(RndCol::Inp, k.row), k.inp);
        continue;
      }
      ASSERT_EQ(sent.size(), 1u);
      drawn.insert(std::stoi(b.InputGrid.Cell(EditCol::Input, k.row)));
    }
    if (k.lo <= k.hi) {
      EXPECT_EQ(drawn, Span(k.lo, k.hi));
    }
  }
}

TEST(Randomize, AnEmptyListStillTakesTheSnapshotAndEndsReady) {
  Batch b;
  b.RndGrid = NewRandomList();
  RandomizeList(b.c, b.RndGrid, b.Snapshot(kUndoRandom), Seed(1));
  EXPECT_EQ(b.snapshots, 1);
  EXPECT_EQ(b.captions.back(), "Ready...");
  EXPECT_EQ(b.undoKind, kUndoRandom);
}

TEST(Randomize, ABadCellEndsTheCommandAtItsEntry) {
  Batch b;
  b.Switch(2, "");
  b.Switch(3, "");
  b.RndGrid.SetCell(RndCol::Number, 3, "three");
  EXPECT_THROW(RandomizeList(
                   b.c, b.RndGrid, [] {}, Seed(1)),
               ConversionError);
  EXPECT_EQ(b.Sent().size(), 1u);
  EXPECT_EQ(b.captions.back(), "Randomizing...");
}

// The entries "RND %" is tried on: both list types, one with its own bounds, one of another
// type (written, never sent) and one whose bounds miss the range (always skipped).
void SwitchOnForChance(Batch& b) {
  for (int r = 2; r <= 5; ++r) b.Switch(r, "");
  b.RndGrid.SetCell(RndCol::High, 4, "40");
  b.RndGrid.SetCell(RndCol::Low, 4, "30");
  AddToRandomList(b.RndGrid, b.InputGrid, 6);
  b.Switch(6, "");
  b.RndGrid.SetCell(RndCol::High, 6, "0");
}

// At 100 % (or above) the command writes and sends what "RND List" does with the same seed;
// at 0 % (or below) nothing. Either way it takes the snapshot and names the percentage.
TEST(Randomize, RndPercentAtItsEndsIsRndListOrNothing) {
  struct Case {
    int percent;
    bool all;
    const char* caption;
  };
  const Case cases[] = {{100, true, "RND 100 %"}, {150, true, "RND 100 %"}, {0, false, "RND 0 %"}, {-5, false, "RND 0 %"}};
  for (const Case& k : cases) {
    for (uint32_t seed : {1u, 7u, 4242u}) {
      SCOPED_TRACE(std::to_string(k.percent) + " % seed " + std::to_string(seed));
      Batch list, chance, untouched;
      for (Batch* x : {&list, &chance, &untouched}) SwitchOnForChance(*x);
      RandomizeList(
          list.c, list.RndGrid, [] {}, Seed(seed));
      RandomizeByChance(chance.c, chance.RndGrid, k.percent, chance.Snapshot(kUndoRandom), Seed(seed));
      const Batch& expected = k.all ? list : untouched;
      for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(chance.InputGrid.Cell(EditCol::Input, r), expected.InputGrid.Cell(EditCol::Input, r));
        EXPECT_EQ(chance.InputGrid.Cell(EditCol::Selected, r), expected.InputGrid.Cell(EditCol::Selected, r));
        EXPECT_EQ(chance.RndGrid.Cell(RndCol::Inp, r), expected.RndGrid.Cell(RndCol::Inp, r));
      }
      EXPECT_EQ(chance.out.messages, expected.out.messages);
      EXPECT_EQ(chance.out.messages.empty(), !k.all);
      EXPECT_EQ(chance.snapshots, 1);
      EXPECT_EQ(chance.undoKind, kUndoRandom);
      EXPECT_EQ(chance.captions, (std::vector<std::string>{k.caption, "Ready..."}));
    }
  }
}

// Over many fixed seeds the share of entries drawn anew is near the percentage (the bounds
// hold more than five standard deviations each way); an entry not drawn keeps its values.
TEST(Randomize, RndPercentDrawsEachEntryWithItsChance) {
  const int seeds = 2000, entries = 3;  // rows 2 to 4 send when drawn
  for (int percent : {5, 20, 50, 90}) {
    SCOPED_TRACE(std::to_string(percent) + " %");
    int drawn = 0;
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
      Batch b;
      for (int r = 2; r <= 4; ++r) b.Switch(r, "");
      const std::string before[] = {b.InputGrid.Cell(EditCol::Input, 2), b.InputGrid.Cell(EditCol::Input, 3),
                                    b.InputGrid.Cell(EditCol::Input, 4)};
      RandomizeByChance(
          b.c, b.RndGrid, percent, [] {}, Seed(seed));
      std::set<int> sentRows;
      for (const auto& [row, value] : b.Sent()) sentRows.insert(row);
      drawn += static_cast<int>(sentRows.size());
      for (int r = 2; r <= 4; ++r) {
        if (sentRows.count(r)) continue;
        ASSERT_EQ(b.InputGrid.Cell(EditCol::Input, r), before[r - 2]);
        ASSERT_EQ(b.RndGrid.Cell(RndCol::Inp, r), before[r - 2]);
      }
    }
    const double n = seeds * entries, p = percent / 100.0;
    EXPECT_NEAR(drawn / n, p, 5.5 * std::sqrt(p * (1 - p) / n));
  }
}

// Removing takes out the entries named, in any order and named twice or not; the header, the
// blank last row and rows beyond it are no entries and stay.
TEST(CleanUp, RemovingTakesOutOnlyTheEntriesNamed) {
  struct Case {
    std::vector<int> rows;
    std::vector<std::string> left;  // the parameter numbers of the entries left, in order
  };
  const Case cases[] = {
      {{2}, {"4", "3", "6"}},        {{1, 5}, {"2", "3", "6"}},   {{4, 2, 4}, {"4", "3"}},
      {{0, 5, 6, -1}, {"4", "2", "3", "6"}}, {{1, 2, 3, 4}, {}}, {{}, {"4", "2", "3", "6"}},
  };
  for (const Case& c : cases) {
    Batch b;
    for (int row : {4, 2, 3, 6}) AddToCleanUp(b.cleangrid, b.InputGrid, row);
    const std::string header = b.cleangrid.Cell(CleanCol::Number, 0);
    RemoveFromCleanUp(b.cleangrid, c.rows);
    std::vector<std::string> left;
    for (int r = 1; r < b.cleangrid.LastRow(); ++r) left.push_back(b.cleangrid.Cell(CleanCol::Number, r));
    EXPECT_EQ(left, c.left) << ::testing::PrintToString(c.rows);
    EXPECT_EQ(b.cleangrid.Cell(CleanCol::Number, 0), header);
    for (int col = 0; col < CleanCol::Count; ++col) EXPECT_EQ(b.cleangrid.Cell(col, b.cleangrid.LastRow()), "");
  }
}

// A value outside the range is refused with a message and gives way to the entry's last
// accepted value (or, when that is not in the range either, to 0 or the range's end nearer
// to 0); what is not a number yet resets to that value without a message.
TEST(CleanUp, TheKeyCheckRefusesValuesOutsideTheRangeAndNamesOptions) {
  Batch b;
  AddToCleanUp(b.cleangrid, b.InputGrid, 4);  // entry 1: Level 0...127
  AddToCleanUp(b.cleangrid, b.InputGrid, 2);  // entry 2: Mode, options 0...2
  AddToCleanUp(b.cleangrid, b.InputGrid, 3);  // entry 3: Pitch -99...99
  AddToCleanUp(b.cleangrid, b.InputGrid, 6);  // entry 4: Voices 1...16
  struct Case {
    int row;
    const char *accepted, *typed, *inp, *selected, *error;
  };
  const Case cases[] = {
      {1, "15", "150", "15", "15", "Entry 1 (Level): '150' is outside 0...127"},
      {1, "300", "300", "0", "0", "Entry 1 (Level): '300' is outside 0...127"},
      {2, "1", "3", "1", "Double", "Entry 2 (Mode): '3' is outside 0...2"},
      {2, "1", "200", "1", "Double", "Entry 2 (Mode): '200' is outside 0...2"},
      {3, "-10", "-100", "-10", "-10", "Entry 3 (Pitch): '-100' is outside -99...99"},
      {4, "", "0", "1", "1", "Entry 4 (Voices): '0' is outside 1...16"},
      {4, "5", "17", "5", "5", "Entry 4 (Voices): '17' is outside 1...16"},
      {2, "0", "2", "2", "Drums", ""},
      {3, "0", "-", "-", "-", ""},
      {3, "0", "-5", "-5", "-5", ""},
      {1, "0", "127", "127", "127", ""},
      {1, "5", "abc", "0", "0", ""},
      {1, "5", "", "0", "0", ""},
      {4, "5", "", "1", "1", ""},
      {4, "5", "abc", "1", "1", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.typed) + " in row " + std::to_string(k.row));
    b.cleangrid.SetCell(CleanCol::Selected, k.row, "-");
    b.cleangrid.SetCell(CleanCol::Inp, k.row, k.typed);
    std::string accepted = k.accepted;
    EXPECT_EQ(ErrorOf([&] { CheckCleanUpEntry(b.cleangrid, b.Datagrid, b.OptGrid, k.row, accepted); }), k.error);
    EXPECT_EQ(b.cleangrid.Cell(CleanCol::Inp, k.row), k.inp);
    EXPECT_EQ(b.cleangrid.Cell(CleanCol::Selected, k.row), k.selected);
    EXPECT_EQ(accepted, std::string(k.typed) == "-" ? k.accepted : k.inp);
  }
  EXPECT_TRUE(b.Sent().empty());
}

TEST(CleanUp, AppliesEveryEntryInOrderTheLowerOneLast) {
  Batch b;
  AddToCleanUp(b.cleangrid, b.InputGrid, 3);
  AddToCleanUp(b.cleangrid, b.InputGrid, 4);
  AddToCleanUp(b.cleangrid, b.InputGrid, 3);
  b.cleangrid.SetCell(CleanCol::Inp, 1, "-7");
  b.cleangrid.SetCell(CleanCol::Inp, 2, "");
  b.cleangrid.SetCell(CleanCol::Inp, 3, "07");
  RunCleanUp(b.c, b.cleangrid, b.Snapshot(kUndoCleanUp));
  EXPECT_EQ(b.captions, (std::vector<std::string>{"Cleaning...", "Ready"}));
  EXPECT_EQ(b.Sent(), (std::vector<std::pair<int, std::string>>{
                          {3, EncodeScalar(-7)}, {4, EncodeScalar(0)}, {3, EncodeScalar(7)}}));
  EXPECT_EQ(b.cleangrid.Cell(CleanCol::Inp, 2), "0");
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Input, 3), "07");
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Selected, 3), "7");

  // Undo gives the parameter named twice the value it had before the command.
  b.InputGrid.SetCell(EditCol::Input, 4, "9");
  UndoLastBatch(UndoState{b.undoValues, b.undoKind}, b.c, b.RndGrid, b.cleangrid);
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Input, 3), "0");
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Input, 4), "0");
  EXPECT_EQ(b.Sent().size(), 3u);
  EXPECT_EQ(b.cleangrid.Cell(CleanCol::Inp, 2), "0");  // the list itself is not restored
}

TEST(CleanUp, ABlankEntryFailsBeforeAnythingChangesAndAHalfSnapshotIsVoid) {
  Batch b;
  AddToCleanUp(b.cleangrid, b.InputGrid, 3);
  b.cleangrid.AppendRow();  // a blank row among the entries
  AddToCleanUp(b.cleangrid, b.InputGrid, 4);
  b.undoKind = kUndoRandom;  // an earlier randomize
  EXPECT_THROW(RunCleanUp(b.c, b.cleangrid, b.Snapshot(kUndoCleanUp)), ConversionError);
  EXPECT_TRUE(b.captions.empty());
  EXPECT_TRUE(b.Sent().empty());
  EXPECT_EQ(b.snapshots, 0);
  EXPECT_EQ(b.undoKind, kUndoRandom);  // the randomize can still be undone
  // A snapshot of such a list is void: undo restores nothing, not through the random list either.
  EXPECT_THROW(b.Snapshot(kUndoCleanUp)(), ConversionError);
  EXPECT_EQ(b.undoKind, "");
  UndoLastBatch(UndoState{b.undoValues, b.undoKind}, b.c, b.RndGrid, b.cleangrid);
  EXPECT_TRUE(b.Sent().empty());
}

// Every entry is checked before the first is applied: one bad entry anywhere, and nothing is
// written, sent or recorded for undo.
TEST(CleanUp, ABadEntryRefusesTheWholeCommand) {
  struct Entry {
    int row;
    const char* inp;
  };
  struct Case {
    std::vector<Entry> entries;
    const char* error;
  };
  const Case cases[] = {
      {{{3, "-7"}, {4, "128"}}, "Entry 2 (Level): '128' is outside 0...127; nothing was changed or sent."},
      {{{4, "64"}, {3, "-100"}}, "Entry 2 (Pitch): '-100' is outside -99...99; nothing was changed or sent."},
      {{{2, "3"}}, "Entry 1 (Mode): '3' is outside 0...2; nothing was changed or sent."},
      {{{6, ""}}, "Entry 1 (Voices): '0' is outside 1...16; nothing was changed or sent."},
      {{{3, "-7"}, {4, "abc"}}, "'abc' is not a valid integer value"},
      {{{3, "-7"}, {1, "0"}}, "'' is not a valid integer value"},  // a group row has no range
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.error);
    Batch b;
    for (const Entry& e : k.entries) {
      AddToCleanUp(b.cleangrid, b.InputGrid, e.row);
      b.cleangrid.SetCell(CleanCol::Inp, b.cleangrid.LastRow() - 1, e.inp);
    }
    b.undoKind = kUndoRandom;
    const Table InputGrid = b.InputGrid, cleangrid = b.cleangrid;
    EXPECT_EQ(ErrorOf([&] { RunCleanUp(b.c, b.cleangrid, b.Snapshot(kUndoCleanUp)); }), k.error);
    EXPECT_TRUE(b.Sent().empty());
    EXPECT_EQ(b.snapshots, 0);
    EXPECT_EQ(b.undoKind, kUndoRandom);
    EXPECT_TRUE(b.captions.empty());
    for (int r = 1; r <= b.InputGrid.LastRow(); ++r)
      EXPECT_EQ(b.InputGrid.Cell(EditCol::Input, r), InputGrid.Cell(EditCol::Input, r));
    for (int a = 1; a <= b.cleangrid.LastRow(); ++a)
      EXPECT_EQ(b.cleangrid.Cell(CleanCol::Inp, a), cleangrid.Cell(CleanCol::Inp, a));
  }
}

TEST(Undo, ARandomizeIsUndoneForEveryEntryWithARange) {
  Batch b;
  for (int r = 2; r <= 4; ++r) b.Switch(r, "");
  b.Switch(4, "F");
  b.RndGrid.SetCell(RndCol::Inp, 3, "-3");
  RandomizeList(b.c, b.RndGrid, b.Snapshot(kUndoRandom), Seed(5));
  b.Sent();
  UndoLastBatch(UndoState{b.undoValues, b.undoKind}, b.c, b.RndGrid, b.cleangrid);
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Input, 3), "-3");  // the list's older value
  EXPECT_EQ(b.RndGrid.Cell(RndCol::Inp, 3), "-3");
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Selected, 3), "-3");
  // Rows 2, 3 and 4 have a range (row 4 was off and is sent too); the other type sends nothing.
  const auto sent = b.Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1], std::make_pair(3, EncodeScalar(-3)));
}

TEST(Undo, TheStartUpSnapshotRecordsNothing) {
  Batch b;
  TakeUndoSnapshot(UndoState{b.undoValues, b.undoKind}, "RndGrid", b.RndGrid, b.cleangrid, b.InputGrid);
  EXPECT_EQ(b.undoValues, std::vector<std::string>{"Head"});
  EXPECT_EQ(b.undoKind, "");
  UndoLastBatch(UndoState{b.undoValues, b.undoKind}, b.c, b.RndGrid, b.cleangrid);
  EXPECT_TRUE(b.Sent().empty());
}

// A value that is not a number stops the undo at its row; one outside the range is left out
// and named once the others are restored. Neither is written.
TEST(Undo, ARestoredValueThatIsNotANumberStopsAndOneOutsideTheRangeIsLeftOut) {
  using Sent = std::vector<std::pair<int, std::string>>;
  struct Case {
    const char* value;
    const char* error;
    Sent sent;
  };
  const Case cases[] = {
      {"x", "'x' is not a valid integer value", {{2, EncodeOption(1)}}},
      {"-100",
       "Undo left this value out, as it lies outside its parameter's range:\n"
       "Entry 3 (Pitch): '-100' is outside -99...99",
       {{2, EncodeOption(1)}, {4, EncodeScalar(5)}}},
      {"20000",
       "Undo left this value out, as it lies outside its parameter's range:\n"
       "Entry 3 (Pitch): '20000' is outside -99...99",
       {{2, EncodeOption(1)}, {4, EncodeScalar(5)}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    Batch b;
    b.undoKind = kUndoRandom;
    b.undoValues = {"Head", "", "1", k.value, "5", "0", ""};
    EXPECT_EQ(ErrorOf([&] {
                UndoLastBatch(UndoState{b.undoValues, b.undoKind}, b.c, b.RndGrid, b.cleangrid);
              }),
              k.error);
    EXPECT_EQ(b.Sent(), k.sent);
    EXPECT_EQ(b.InputGrid.Cell(EditCol::Input, 3), "0");
    EXPECT_EQ(b.RndGrid.Cell(RndCol::Inp, 3), "0");
  }
}

// A value outside the range can still stand in the edit table (typing beyond a 1...16 range
// resets the cell to 0): an undo of a clean-up does not put it back, and restores the entries
// after it.
TEST(Undo, ARecordedValueOutsideTheRangeIsNotRestored) {
  Batch b;
  b.InputGrid.SetCell(EditCol::Input, 6, "0");
  AddToCleanUp(b.cleangrid, b.InputGrid, 6);
  AddToCleanUp(b.cleangrid, b.InputGrid, 4);
  b.cleangrid.SetCell(CleanCol::Inp, 1, "5");
  b.cleangrid.SetCell(CleanCol::Inp, 2, "64");
  RunCleanUp(b.c, b.cleangrid, b.Snapshot(kUndoCleanUp));
  b.Sent();
  EXPECT_EQ(ErrorOf([&] {
              UndoLastBatch(UndoState{b.undoValues, b.undoKind}, b.c, b.RndGrid, b.cleangrid);
            }),
            "Undo left this value out, as it lies outside its parameter's range:\n"
            "Entry 1 (Voices): '0' is outside 1...16");
  EXPECT_EQ(b.Sent(), (std::vector<std::pair<int, std::string>>{{4, EncodeScalar(0)}}));
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Input, 6), "5");
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Input, 4), "0");
}

TEST(Undo, ManyValuesLeftOutAreNamedTenOfThem) {
  Batch b;
  b.RndGrid = NewRandomList();
  b.undoValues = {"Head"};
  for (int i = 1; i <= 12; ++i) {
    AddToRandomList(b.RndGrid, b.InputGrid, 6);
    b.undoValues.push_back("0");
  }
  b.undoKind = kUndoRandom;
  const std::string error = ErrorOf([&] {
    UndoLastBatch(UndoState{b.undoValues, b.undoKind}, b.c, b.RndGrid, b.cleangrid);
  });
  EXPECT_EQ(error.substr(0, error.find('\n')),
            "Undo left these values out, as they lie outside their parameter's range:");
  EXPECT_NE(error.find("\nEntry 10 (Voices): '0' is outside 1...16\nand 2 more."), std::string::npos) << error;
  EXPECT_EQ(error.find("Entry 11"), std::string::npos);
  EXPECT_TRUE(b.Sent().empty());
}

}  // namespace
}  // namespace vexmora
