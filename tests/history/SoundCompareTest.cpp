/*
 * Checks the A/B comparison of two sounds from a history whose index 0 is the newest entry. Toggle
 * takes the sound as it is now, keeps it for the side being left and returns the other side's, or
 * nothing where there is no B. B is the marked entry, or without a mark the one just older than
 * the history's position. End forgets both sides, so that the next Toggle picks A and B afresh.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Errors.h"
#include "SoundCompare.h"
#include "SoundHistory.h"

namespace vexmora {
namespace {

HistoryValues Sound(int n) { return {std::to_string(n) + "1", std::to_string(n) + "2"}; }

// Entries "S1" to "S<count>", oldest first, with Sound(n) each; the history stands on the newest.
SoundHistory History(int count, size_t bound = kDefaultHistoryBound) {
  SoundHistory h(bound);
  // Adding oldest first leaves S<count> at index 0: of five entries, index 3 is S2.
  for (int n = 1; n <= count; ++n) h.Add("S" + std::to_string(n), Sound(n));
  return h;
}

TEST(SoundCompare, TogglesBetweenTheCurrentSoundAndTheOneBeforeTheLastCommand) {
  SoundHistory h = History(3);
  SoundCompare c;
  EXPECT_EQ(c.BIndex(h), 1u);
  EXPECT_EQ(c.Toggle(h, Sound(3)), Sound(2));
  EXPECT_TRUE(c.Comparing());
  EXPECT_EQ(c.Sounding(), SoundCompare::Side::B);
  EXPECT_EQ(c.Name(SoundCompare::Side::A), "S3");
  EXPECT_EQ(c.Name(SoundCompare::Side::B), "S2");
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(c.Toggle(h, Sound(2)), Sound(3));
    EXPECT_EQ(c.Sounding(), SoundCompare::Side::A);
    // Held is the sound this toggle put, not the one it was given, so it changes with the side.
    EXPECT_EQ(*c.Held(), Sound(3));
    EXPECT_EQ(c.Toggle(h, Sound(3)), Sound(2));
    EXPECT_EQ(*c.Held(), Sound(2));
  }
  EXPECT_EQ(h.Count(), 3u) << "toggling adds no entry";
  EXPECT_EQ(h.Position(), 0u) << "nor moves the position";
}

TEST(SoundCompare, DefaultBIsOlderThanThePositionAfterGoingBack) {
  SoundHistory h = History(4);
  // The listing is S4, S3, S2, S1: index 2 is S2, so B is S1 at index 3 and not S3, the second
  // newest.
  h.Recall(2);
  SoundCompare c;
  EXPECT_EQ(c.Toggle(h, Sound(2)), Sound(1));
  EXPECT_EQ(c.Name(SoundCompare::Side::A), "S2");
}

TEST(SoundCompare, WithoutAnOlderEntryThereIsNoB) {
  struct Case {
    const char* what;
    int entries;
    int recalled;  // -1: the newest
  };
  const Case cases[] = {{"empty", 0, -1}, {"one entry", 1, -1}, {"back at the oldest", 3, 2}};
  for (const Case& k : cases) {
    SoundHistory h = History(k.entries);
    // Index 2 of three entries is S1, the oldest, so there is no index 3 for B to take.
    if (k.recalled >= 0) h.Recall(static_cast<size_t>(k.recalled));
    SoundCompare c;
    EXPECT_EQ(c.BIndex(h), std::nullopt) << k.what;
    EXPECT_EQ(c.Toggle(h, Sound(9)), std::nullopt) << k.what;
    EXPECT_FALSE(c.Comparing()) << k.what;
    EXPECT_EQ(c.Held(), nullptr) << k.what;
  }
}

TEST(SoundCompare, AMarkedEntryIsBMarkingAnotherMovesItMarkingItAgainClearsIt) {
  SoundHistory h = History(5);
  SoundCompare c;
  c.Mark(h, 3);
  EXPECT_EQ(c.Marked(h), 3u);
  EXPECT_EQ(c.BIndex(h), 3u);
  c.Mark(h, 4);
  EXPECT_EQ(c.Marked(h), 4u);
  c.Mark(h, 4);
  EXPECT_EQ(c.Marked(h), std::nullopt);
  EXPECT_EQ(c.BIndex(h), 1u) << "the default again";
  EXPECT_THROW(c.Mark(h, 5), ListIndexError);

  c.Mark(h, 3);
  EXPECT_EQ(c.Toggle(h, Sound(5)), Sound(2));
  EXPECT_EQ(c.Name(SoundCompare::Side::B), "S2");
}

TEST(SoundCompare, TheMarkFollowsItsEntryThroughNewEntriesRenamesAndDrops) {
  SoundHistory h = History(5, 10);
  h.Star(4, true);  // S1 stays whatever the bound
  SoundCompare c;
  c.Mark(h, 2);  // S3
  h.Rename(2, "Kept");
  h.Add("S6", Sound(6));
  EXPECT_EQ(c.Marked(h), 3u);
  // The eleventh entry exceeds the bound of 10, and S1 is starred, so S2 goes. S11 is then index 0
  // and S3 index 8.
  for (int n = 7; n <= 11; ++n) h.Add("S" + std::to_string(n), Sound(n));  // S2 goes
  ASSERT_EQ(h.Count(), 10u);
  EXPECT_EQ(c.Marked(h), 8u);
  EXPECT_EQ(h.Entry(8).name, "Kept");
  // Ten entries have to become eight and S1 cannot go, so S3 and S4 are dropped, the mark with S3.
  h.SetBound(8);  // S3 goes
  EXPECT_EQ(c.Marked(h), std::nullopt);
  EXPECT_EQ(c.BIndex(h), 1u) << "B is the default once its entry is dropped";
  h.Add("S13", Sound(3));  // the same values at another time are another entry
  EXPECT_EQ(c.Marked(h), std::nullopt);
}

TEST(SoundCompare, EditsMadeWhileASideSoundsAreWhatItSoundsWithNext) {
  SoundHistory h = History(3);
  SoundCompare c;
  HistoryValues a = Sound(3);
  ASSERT_TRUE(c.Toggle(h, a));
  HistoryValues editedB = Sound(2);
  editedB[0] = "77";
  EXPECT_EQ(c.Toggle(h, editedB), a);
  a[1] = "88";
  // A's edit is kept in its turn: B comes back as {"77", "22"}, and the next toggle brings A as
  // {"31", "88"}.
  EXPECT_EQ(c.Toggle(h, a), editedB);
  EXPECT_EQ(c.Toggle(h, editedB), a);
}

TEST(SoundCompare, EndedByACommandTheNextCompareBeginsFromTheNewSound) {
  SoundHistory h = History(2);
  SoundCompare c;
  ASSERT_TRUE(c.Toggle(h, Sound(2)));
  h.Add("RND In 5", Sound(4));
  c.End();
  EXPECT_FALSE(c.Comparing());
  EXPECT_EQ(c.Held(), nullptr);
  // A is now the new entry and B the S2 below it; had the old pair lasted, B would be S1.
  EXPECT_EQ(c.Toggle(h, Sound(4)), Sound(2));
  EXPECT_EQ(c.Name(SoundCompare::Side::A), "RND In 5");
}

TEST(SoundCompare, AnEditedSoundIsANamedEditsUntilKept) {
  SoundHistory h = History(2);
  SoundCompare c;
  ASSERT_TRUE(c.Toggle(h, Sound(7)));
  EXPECT_EQ(c.Name(SoundCompare::Side::A), kEditsEntryName);
}

// The history tells edits from the sound a comparison holds, not from its position's entry.
TEST(SoundCompare, HistoryKeepsEditsToTheHeldSoundOnly) {
  SoundHistory h = History(3);
  const HistoryValues held = Sound(2);
  // The position is S3, so Sound(2) differs from it; only the held sound passed along keeps it
  // from becoming an "Edits" entry.
  EXPECT_EQ(h.BeforeCommand(held, &held), 0u) << "B as it was put is no edit";
  HistoryValues edited = held;
  edited[1] = "55";
  EXPECT_EQ(h.BeforeCommand(edited, &held), 1u);
  EXPECT_EQ(h.Entry(0).name, kEditsEntryName);
  EXPECT_EQ(h.Entry(0).values.Unpack(), edited);
}

}  // namespace
}  // namespace vexmora
