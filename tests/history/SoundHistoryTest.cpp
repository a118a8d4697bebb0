#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Errors.h"
#include "SoundHistory.h"

namespace vexmora {
namespace {

// A sound of three values, each the number with the row's digit behind it.
HistoryValues Sound(int n) {
  return {std::to_string(n) + "1", std::to_string(n) + "2", std::to_string(n) + "3"};
}

std::vector<std::string> Names(const SoundHistory& h) {
  std::vector<std::string> names;
  for (size_t i = 0; i < h.Count(); ++i) names.push_back(h.Entry(i).name);
  return names;
}

TEST(SoundHistory, CommandsAndEditsWalkedBackAndForward) {
  SoundHistory h;
  h.Add("Init Sound", Sound(1));
  EXPECT_FALSE(h.BeforeCommand(Sound(1)));
  h.Add("RND In 5", Sound(2));
  HistoryValues edited = Sound(2);
  edited[1] = "99";
  h.NoteEdit();
  EXPECT_TRUE(h.BeforeCommand(edited));
  h.Add("CleanUp", Sound(3));
  EXPECT_EQ(Names(h), (std::vector<std::string>{"CleanUp", "Edits", "RND In 5", "Init Sound"}));
  EXPECT_EQ(h.Position(), 0u);

  struct Step {
    bool back;
    HistoryValues values;
    size_t position;
  };
  const Step walk[] = {{true, edited, 1},   {true, Sound(2), 2},  {false, edited, 1},
                       {true, Sound(2), 2}, {true, Sound(1), 3}};
  for (const Step& s : walk) {
    EXPECT_FALSE(h.BeforeCommand(h.Entry(*h.Position()).values.Unpack())) << "a recalled sound is no edit";
    EXPECT_EQ(s.back ? h.Back() : h.Forward(), s.values);
    EXPECT_EQ(h.Position(), s.position);
  }
  EXPECT_FALSE(h.CanGoBack());
  EXPECT_THROW(h.Back(), ListIndexError);
  EXPECT_EQ(h.Position(), 3u);

  // A command after going back is the newest entry, and what lay after the position stays.
  EXPECT_FALSE(h.BeforeCommand(Sound(1)));
  h.Add("Get Sound", Sound(4));
  EXPECT_EQ(Names(h), (std::vector<std::string>{"Get Sound", "CleanUp", "Edits", "RND In 5", "Init Sound"}));
  EXPECT_EQ(h.Position(), 0u);
  EXPECT_FALSE(h.CanGoForward());
  EXPECT_THROW(h.Forward(), ListIndexError);
  EXPECT_EQ(h.Recall(3), Sound(2));
  EXPECT_EQ(h.Position(), 3u);
  EXPECT_THROW(h.Recall(5), ListIndexError);
  EXPECT_EQ(h.Position(), 3u);
}

TEST(SoundHistory, EditsFoldIntoAnEntryWhenTheSoundDiffersFromThePosition) {
  struct Case {
    const char* what;
    std::vector<int> before;  // sounds added, oldest first
    int recalled;             // listing index recalled before the edits, or -1
    bool noted;
    int current;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"the start-up sound untouched", {}, -1, false, 1, {}},
      {"the start-up sound edited", {}, -1, true, 1, {"Edits"}},
      {"edited and changed back", {1}, -1, true, 1, {"RND In 1"}},
      {"changed without a noted edit", {1}, -1, false, 2, {"Edits", "RND In 1"}},
      {"edited after going back", {1, 2}, 1, true, 3, {"Edits", "RND In 2", "RND In 1"}},
      {"gone back, not edited", {1, 2}, 1, false, 1, {"RND In 2", "RND In 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundHistory h;
    for (int n : c.before) h.Add("RND In " + std::to_string(n), Sound(n));
    if (c.recalled >= 0) h.Recall(static_cast<size_t>(c.recalled));
    if (c.noted) h.NoteEdit();
    EXPECT_EQ(h.HasEdits(), c.noted);
    h.BeforeCommand(Sound(c.current));
    EXPECT_FALSE(h.HasEdits());
    EXPECT_EQ(Names(h), c.names);
    if (!c.names.empty() && c.names.front() == kEditsEntryName) {
      EXPECT_EQ(h.Entry(0).values, Sound(c.current));
      EXPECT_EQ(h.Position(), 0u);
    }
  }
}

// A run begins with the sound the editor starts with: its first command keeps it as "Start"
// where the history stands on another sound, so that Back returns to it, and "Edits" comes
// only where the sound changed since.
TEST(SoundHistory, TheFirstCommandOfARunKeepsTheStartUpSound) {
  struct Case {
    const char* what;
    std::vector<int> before;  // the last run's sounds, oldest first; its last the position
    int current;              // the sound when the first command comes
    bool noted;
    std::vector<std::string> names;  // after the command "RND List"
  };
  const Case cases[] = {
      {"an empty history", {}, 1, false, {"RND List", "Start"}},
      {"another sound last time", {2}, 1, false, {"RND List", "Start", "RND In 2"}},
      {"the same sound last time", {1}, 1, false, {"RND List", "RND In 1"}},
      {"typed after the start", {2}, 3, true, {"RND List", "Edits", "Start", "RND In 2"}},
      {"typed in an empty history", {}, 3, true, {"RND List", "Edits", "Start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundHistory h;
    for (int n : c.before) h.Add("RND In " + std::to_string(n), Sound(n));
    h.BeginRun(Sound(1));
    if (c.noted) h.NoteEdit();
    const size_t added = h.BeforeCommand(Sound(c.current));
    h.Add("RND List", Sound(7));
    EXPECT_EQ(Names(h), c.names);
    EXPECT_EQ(added, c.names.size() - c.before.size() - 1);
    // Back, past any edits, returns to the start-up sound; the next command adds no start again.
    h.Back();
    if (c.noted) h.Back();
    EXPECT_EQ(h.Entry(*h.Position()).values, Sound(1));
    EXPECT_EQ(h.BeforeCommand(Sound(1)), 0u);
  }
  // A command that comes without BeforeCommand keeps the start before its own entry.
  SoundHistory h;
  h.Add("RND In 2", Sound(2));
  h.BeginRun(Sound(1));
  h.Add("Sound from the instrument", Sound(3));
  EXPECT_EQ(Names(h), (std::vector<std::string>{"Sound from the instrument", "Start", "RND In 2"}));
}

TEST(SoundHistory, TheBoundDropsTheOldestUnstarredEntries) {
  SoundHistory h(5);
  for (int n = 1; n <= 3; ++n) h.Add("RND In " + std::to_string(n), Sound(n));
  h.Star(2, true);  // RND In 1
  h.Star(0, true);  // RND In 3
  for (int n = 4; n <= 9; ++n) h.Add("RND In " + std::to_string(n), Sound(n));
  EXPECT_EQ(Names(h), (std::vector<std::string>{"RND In 9", "RND In 8", "RND In 7", "RND In 3", "RND In 1"}));
  EXPECT_TRUE(h.Entry(3).starred);
  EXPECT_EQ(h.Entry(4).values, Sound(1));

  // Lowering the bound drops at once, but never a starred entry nor the sound at the position.
  h.Recall(2);  // RND In 7
  h.SetBound(1);
  EXPECT_EQ(Names(h), (std::vector<std::string>{"RND In 7", "RND In 3", "RND In 1"}));
  EXPECT_EQ(h.Position(), 0u);
  h.Add("RND In 10", Sound(10));
  EXPECT_EQ(Names(h), (std::vector<std::string>{"RND In 10", "RND In 3", "RND In 1"}));
}

TEST(SoundHistory, StarAndRenameMarkTheListedEntry) {
  SoundHistory h;
  h.Add("RND In 1", Sound(1));
  h.Add("mySounds/Pad.vxf", Sound(2));
  h.Rename(1, "the good one");
  h.Star(1, true);
  EXPECT_EQ(h.Entry(1).name, "the good one");
  EXPECT_TRUE(h.Entry(1).starred);
  EXPECT_FALSE(h.Entry(0).starred);
  h.Star(1, false);
  EXPECT_FALSE(h.Entry(1).starred);
  EXPECT_THROW(h.Rename(2, "x"), ListIndexError);
  EXPECT_THROW(h.Star(2, true), ListIndexError);
}

// What a list of the entries must show again: the commands' new entries and moves are not a
// reshape, a change to an entry already there is.
TEST(SoundHistory, ChangesToEntriesAlreadyThereAreCountedAsReshapes) {
  const struct {
    const char* what;
    void (*change)(SoundHistory&);
    bool reshapes;
  } cases[] = {
      {"a command's entry", [](SoundHistory& h) { h.Add("RND In 4", Sound(4)); }, false},
      {"edits kept before a command",
       [](SoundHistory& h) {
         h.NoteEdit();
         h.BeforeCommand(Sound(9));
       },
       false},
      {"back", [](SoundHistory& h) { h.Back(); }, false},
      {"a recall", [](SoundHistory& h) { h.Recall(2); }, false},
      {"a bound that drops nothing", [](SoundHistory& h) { h.SetBound(3); }, false},
      {"a bound that drops", [](SoundHistory& h) { h.SetBound(2); }, true},
      {"a command's entry past the bound",
       [](SoundHistory& h) {
         h.SetBound(3);
         h.Add("RND In 4", Sound(4));
       },
       true},
      {"a star", [](SoundHistory& h) { h.Star(1, true); }, true},
      {"a new name", [](SoundHistory& h) { h.Rename(1, "Pad"); }, true},
      {"the entries restored", [](SoundHistory& h) { h.Restore({}, 0); }, true},
  };
  for (const auto& c : cases) {
    SoundHistory h;
    for (int n = 1; n <= 3; ++n) h.Add("RND In " + std::to_string(n), Sound(n));
    const size_t before = h.Reshapes();
    c.change(h);
    EXPECT_EQ(h.Reshapes() != before, c.reshapes) << c.what;
  }
}

}  // namespace
}  // namespace vexmora
