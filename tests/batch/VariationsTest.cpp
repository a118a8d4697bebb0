// The variations of a sound and the mix of two: drawn as "RND %" draws, into copies of the
// values, the same for the same seeds.
#include <gtest/gtest.h>

#include <set>

#include "BatchContext.h"
#include "IntegerText.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "RandomList.h"
#include "Randomize.h"
#include "RecordingSender.h"
#include "TableFile.h"
#include "Variations.h"

namespace vexmora {
namespace {

// Parameter rows: 1 group, 2 opt 0..2, 3 scl -99..99, 4 scl 0..127 (the list bounds it to
// 30..40), 5 scl 0..127 left off, 6 scl 1..16; entries 2, 3, 4 and 6 on.
struct Sound {
  test::RecordingSender out;
  ProgramModel model{out};
  std::vector<int> rows;
  SoundValueTexts base;

  Sound() {
    ReadTableFileText(model.Datagrid,
                      "Nr.\tName\tType\tHigh\tLow\t1\t2\t3\tAdd1\tAdd2\tAdd3\t\r\n"
                      "1\tBasic\t\t\t\t\t\t\tc\t\t\t\r\n"
                      "2\tMode\topt\t2\t0\t0002\t0000\t\t0\t\t\t\r\n"
                      "3\tPitch\tscl\t99\t-99\t0003\t0000\t\t\t\t\t\r\n"
                      "4\tLevel\tscl\t127\t0\t0004\t0000\t\t\t\t\t\r\n"
                      "5\tPan\tscl\t127\t0\t0005\t0000\t\t\t\t\t\r\n"
                      "6\tVoices\tscl\t16\t1\t0006\t0000\t\t\t\t\t\r\n");
    ReadTableFileText(model.OptGrid, "Single\t\r\nDouble\t\r\nDrums\t\r\n");
    BuildEditRows(model.Datagrid, model.InputGrid);
    WriteRangeTextsAndColours(model.Datagrid, model.InputGrid);
    WriteInitialValues(model.Datagrid, model.OptGrid, model.InputGrid);
    model.RndGrid.SetRowCount(2);
    for (int r = 1; r <= 6; ++r) AddToRandomList(model.RndGrid, model.InputGrid, r);
    for (int r = 1; r <= 6; ++r) model.RndGrid.SetCell(RndCol::Off, r, r == 5 ? kOffFlag : "");
    model.RndGrid.SetCell(RndCol::High, 4, "40");
    model.RndGrid.SetCell(RndCol::Low, 4, "30");
    for (int r = 1; r <= ParameterCount(model.Datagrid); ++r)
      if (CarriesValue(model.InputGrid, r)) {
        rows.push_back(r);
        base.push_back(model.InputGrid.Cell(EditCol::Input, r));
      }
  }
  SoundValueTexts Variant(int percent, uint32_t seed) const {
    return MakeVariant(base, rows, model.RndGrid, model.Datagrid, percent, seed);
  }
  size_t Line(int row) const { return static_cast<size_t>(std::find(rows.begin(), rows.end(), row) - rows.begin()); }
};

TEST(Variations, TheSameSeedFromTheSameBaseMakesTheSameVariants) {
  const Sound s;
  for (uint32_t seed : {1u, 77u, 123456u}) {
    const auto first = MakeVariations(s.base, s.rows, s.model.RndGrid, s.model.Datagrid, 50, seed, 4);
    EXPECT_EQ(MakeVariations(s.base, s.rows, s.model.RndGrid, s.model.Datagrid, 50, seed, 4), first);
    EXPECT_NE(MakeVariations(s.base, s.rows, s.model.RndGrid, s.model.Datagrid, 50, seed + 1, 4), first);
    // Variant k depends on the round seed and k alone, not on how many there are.
    EXPECT_EQ(MakeVariations(s.base, s.rows, s.model.RndGrid, s.model.Datagrid, 50, seed, 8)[3], first[3]);
  }
}

TEST(Variations, TheVariantsOfARoundDifferFromEachOther) {
  const Sound s;
  for (int percent : {50, 100}) {
    for (uint32_t seed : {3u, 99u}) {
      const auto variants = MakeVariations(s.base, s.rows, s.model.RndGrid, s.model.Datagrid, percent, seed, 8);
      EXPECT_EQ(std::set<SoundValueTexts>(variants.begin(), variants.end()).size(), variants.size())
          << percent << " % seed " << seed;
    }
  }
}

// Over many seeds: the entry left off and the group row keep their values, the others stay
// inside their bounds and their parameter's range, and the list's "Inp" is not written.
TEST(Variations, OnlySwitchedOnEntriesChangeWithinTheirBounds) {
  const Sound s;
  const Table listBefore = s.model.RndGrid;
  std::set<int> changed;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    const SoundValueTexts v = s.Variant(60, seed);
    ASSERT_EQ(v.size(), s.base.size());
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i] != s.base[i]) changed.insert(s.rows[i]);
    const auto value = [&](int row) { return ReadInteger(v[s.Line(row)]); };
    EXPECT_LE(0, value(2));
    EXPECT_LE(value(2), 2);
    EXPECT_LE(-99, value(3));
    EXPECT_LE(value(3), 99);
    if (v[s.Line(4)] != s.base[s.Line(4)]) {
      EXPECT_LE(30, value(4));
      EXPECT_LE(value(4), 40);
    }
    EXPECT_LE(1, value(6));
    EXPECT_LE(value(6), 16);
  }
  EXPECT_EQ(changed, (std::set<int>{2, 3, 4, 6}));
  for (int r = 0; r < listBefore.RowCount(); ++r) EXPECT_EQ(s.model.RndGrid.Cell(RndCol::Inp, r), listBefore.Cell(RndCol::Inp, r));
}

TEST(Variations, AtZeroPercentNothingChanges) {
  const Sound s;
  for (uint32_t seed : {1u, 2u, 3u, 4242u}) EXPECT_EQ(s.Variant(0, seed), s.base);
}

// A variant holds what "RND %" with its seed writes into the edit table: one pass draws both.
TEST(Variations, AVariantIsWhatRndPercentWritesWithItsSeed) {
  for (int percent : {20, 50, 100}) {
    for (uint32_t seed : {5u, 31u, 1000u}) {
      Sound s;
      const SoundValueTexts variant = s.Variant(percent, seed);
      BatchContext c{s.model, [](const std::string&) {}};
      RandomizeByChance(c, s.model.RndGrid, percent, [] {}, [seed] { return seed; });
      for (size_t i = 0; i < s.rows.size(); ++i)
        EXPECT_EQ(variant[i], s.model.InputGrid.Cell(EditCol::Input, s.rows[i])) << percent << " % seed " << seed;
    }
  }
}

TEST(Variations, AMixTakesEachValueFromOneOfTheTwo) {
  SoundValueTexts a, b;
  for (int i = 0; i < 200; ++i) {
    a.push_back("a" + std::to_string(i));
    b.push_back("b" + std::to_string(i));
  }
  for (uint32_t seed : {1u, 8u, 77u}) {
    const SoundValueTexts mix = MixSounds(a, b, seed);
    ASSERT_EQ(mix.size(), a.size());
    size_t fromA = 0;
    for (size_t i = 0; i < mix.size(); ++i) {
      EXPECT_TRUE(mix[i] == a[i] || mix[i] == b[i]) << i;
      fromA += mix[i] == a[i];
    }
    EXPECT_GT(fromA, 60u);  // both sounds give, about half each
    EXPECT_LT(fromA, 140u);
    EXPECT_EQ(MixSounds(a, b, seed), mix);
  }
  EXPECT_EQ(MixSounds(a, a, 3), a);
  EXPECT_THROW(MixSounds(a, SoundValueTexts(3), 1), MixShapeError);
}

}  // namespace
}  // namespace vexmora
