/*
 * Checks that a history of sounds goes to its file and back unchanged, byte for byte where the
 * format matters. The file is a whole history, closed by an end line, then a journal of later
 * changes. The first save writes the whole, later ones append, and the whole is written anew when
 * the journal has grown long, the file is gone or of format 1, or the history is marked unsaved. A
 * load replays the journal over the entries; a file that fails a check is renamed aside and leaves
 * the history empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "HistoryFile.h"
#include "TempDir.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using namespace std::string_literals;

// A fixed time keeps the expected bytes the same on each run; the file counts in these same
// milliseconds.
HistoryClock::time_point At(long long ms) { return HistoryClock::time_point(milliseconds(ms)); }

// Two entries of three values, the older starred, its name and a value in need of escapes.
SoundHistory Small() {
  // The newest entry has index 0, so Star(1) marks "Pad", and Back moves the position from "RND In
  // 5" to it.
  SoundHistory h;
  h.Add("Pad\tC:\\mySounds", {"64", "", "a\r\nb"}, At(1766418000123));
  h.Add("RND In 5", {"1", "2", "3"}, At(1766418060000));
  h.Star(1, true);
  h.Back();
  return h;
}

// The second line holds the format, the entry count, the values per entry and the position. The
// position counts from the oldest entry, so 0 is "Pad", index 1 in the history. A TAB closes each
// field, which lets an empty value stand as two TABs in a row; TAB, backslash, CR and LF inside a
// text are escaped so that they cannot end a field or a line.
const std::string kSmallFile =
    "***VexmoraHistory***\r\n"
    "2\t2\t3\t0\t\r\n"
    "1766418000123\t1\tPad\\tC:\\\\mySounds\t\r\n"
    "64\t\ta\\r\\nb\t\r\n"
    "1766418060000\t0\tRND In 5\t\r\n"
    "1\t2\t3\t\r\n"
    "***End***\r\n";

TEST(HistoryFile, BytesOfASmallHistory) {
  EXPECT_EQ(HistoryFileBytes(Small()), kSmallFile);
  EXPECT_EQ(HistoryFileBytes(SoundHistory()), "***VexmoraHistory***\r\n2\t0\t0\t0\t\r\n***End***\r\n");
}

void ExpectSameEntries(const SoundHistory& a, const SoundHistory& b) {
  // Stops this helper when the counts differ, since the loop would otherwise ask for entries that
  // b lacks.
  ASSERT_EQ(a.Count(), b.Count());
  for (size_t i = 0; i < a.Count(); ++i) {
    EXPECT_EQ(a.Entry(i).name, b.Entry(i).name);
    // Exact equality holds only if the history keeps no finer time than the milliseconds of the
    // file.
    EXPECT_EQ(a.Entry(i).time, b.Entry(i).time);
    EXPECT_EQ(a.Entry(i).values, b.Entry(i).values);
    EXPECT_EQ(a.Entry(i).starred, b.Entry(i).starred);
  }
  EXPECT_EQ(a.Position(), b.Position());
}

TEST(HistoryFile, AHistorySurvivesARestart) {
  test::TempDir dir;
  const fs::path file = dir / "mySounds" / kHistoryFileName;
  fs::create_directories(file.parent_path());
  SoundHistory before;
  for (int n = 0; n < 40; ++n) {
    // The 600 values of each entry must match the count given to the load below, or the file is
    // refused.
    before.Add("RND In " + std::to_string(n), HistoryValues(600, std::to_string(n)));
    if (n % 7 == 0) before.Star(0, true);
  }
  before.Recall(12);
  // The s suffix keeps the text whole past its \0; a plain literal would end there.
  before.Rename(3, "tab\there, backslash \\ there, \0 too"s);
  SaveSoundHistory(before, file);

  SoundHistory after;
  LoadSoundHistory(after, file, 600);
  ExpectSameEntries(after, before);
  EXPECT_EQ(HistoryFileBytes(after), test::ReadBytes(file));
  // The position came back as 12, so one step forward is entry 11, the next newer one.
  EXPECT_EQ(after.Forward(), before.Entry(11).values);
}

TEST(HistoryFile, TheFurthestTimesTheClockHoldsReadAndSaveAsTheyWere) {
  for (const char* ms : {"9223372036854", "-9223372036854", "0"}) {
    // Only the format digit in front differs between what is read and what is written, so both
    // texts share the rest: one entry of one value at position 0.
    SCOPED_TRACE(ms);
    // Read from a file of the first format, saved in the present one.
    const std::string entries = "\t1\t1\t0\t\r\n"s + ms + "\t0\tx\t\r\n7\t\r\n***End***\r\n";
    // These limits are the last that pass: the refused files below include -9223372036855, one
    // millisecond further.
    const StoredHistory stored = ReadHistoryText("***VexmoraHistory***\r\n1" + entries, 1, "History.vxh");
    ASSERT_EQ(stored.oldestFirst.size(), 1u);
    EXPECT_EQ(stored.oldestFirst[0].time, At(std::stoll(ms)));
    SoundHistory h;
    h.Restore(stored.oldestFirst, stored.position);
    EXPECT_EQ(HistoryFileBytes(h), "***VexmoraHistory***\r\n2" + entries);
  }
}

TEST(HistoryFile, NoFileIsAnEmptyHistoryAndALoadKeepsTheCallersBound) {
  test::TempDir dir;
  SoundHistory h(2);
  h.Add("RND In 1", {"1"});
  LoadSoundHistory(h, dir / kHistoryFileName, 1);
  // Loading where no file exists still clears what the history held before.
  EXPECT_EQ(h.Count(), 0u);

  test::WriteBytes(dir / kHistoryFileName, kSmallFile);
  // The file does not carry the bound, so one of its two entries has to go; the starred "Pad"
  // stays although it is the older.
  SoundHistory one(1);
  LoadSoundHistory(one, dir / kHistoryFileName, 3);
  ASSERT_EQ(one.Count(), 1u);
  EXPECT_EQ(one.Entry(0).name, "Pad\tC:\\mySounds");
}

TEST(HistoryFile, AFileThatDoesNotCheckIsSetAsideAndNothingOfItIsLoaded) {
  struct Case {
    const char* what;
    std::string bytes;
    size_t valueCount;
    // The line number counts from 1 and, for a file that ends too soon, names the first line that
    // is absent.
    const char* problem;  // what the message says after the file's name
  };
  const std::string full = kSmallFile;
  const Case cases[] = {
      {"empty", "", 3, " line 1: the file ends early"},
      {"garbage", "\x7f" "ELF\x02\x01\x01\0\0\0"s, 3, " line 1: not a history file"},
      {"cut in the last value", full.substr(0, full.size() - 16), 3, " line 7: the file ends early"},
      {"a TAB lost", "***VexmoraHistory***\r\n1\t1\t3\t0\t\r\n5\t0\tx\t\r\n1\t2\t3\r\n***End***\r\n", 3,
       " line 4: the last field has no closing TAB"},
      {"cut after an entry", full.substr(0, full.find("1766418060000")), 3,
       " line 5: the file ends before its 2 entries"},
      {"without its end", full.substr(0, full.find("***End")), 3, " line 7: the file ends early"},
      {"cut in its end", full.substr(0, full.size() - 5), 3, " line 7: not the end of the history"},
      {"text after its end", full + "1\t2\t3\t\r\n", 3, " line 8: text after the end of the history"},
      {"sounds of another table", full, 4, " line 2: its sounds hold 3 values, the edit table 4"},
      {"a value missing", "***VexmoraHistory***\r\n1\t1\t3\t0\t\r\n5\t0\tx\t\r\n1\t2\t\r\n***End***\r\n", 3,
       " line 4: 2 fields where 3 belong"},
      {"a value too many", "***VexmoraHistory***\r\n1\t1\t3\t0\t\r\n5\t0\tx\t\r\n1\t2\t3\t4\t\r\n***End***\r\n",
       3, " line 4: more than 3 fields"},
      {"more entries than lines", "***VexmoraHistory***\r\n1\t999999999\t3\t0\t\r\n***End***\r\n", 3,
       " line 4: the file ends before its 999999999 entries"},
      {"a count that is no number", "***VexmoraHistory***\r\n1\t-1\t3\t0\t\r\n***End***\r\n", 3,
       " line 2: the entry count '-1' is not a number"},
      {"the position beyond", "***VexmoraHistory***\r\n1\t1\t3\t1\t\r\n5\t0\tx\t\r\n1\t2\t3\t\r\n***End***\r\n", 3,
       " line 2: the position lies beyond the entries"},
      {"another format", "***VexmoraHistory***\r\n3\t0\t0\t0\t\r\n***End***\r\n", 3,
       " line 2: format '3' is not known"},
      {"format 1 with a journal", "***VexmoraHistory***\r\n1\t1\t3\t0\t\r\n5\t0\tx\t\r\n1\t2\t3\t\r\n***End***\r\n@\t0\t\r\n", 3,
       " line 6: text after the end of the history"},
      {"a journal entry cut short", full + "+\t5\t0\tx\t\r\n1\t2\t", 3, " line 9: 2 fields where 3 belong"},
      {"a journal entry without values", full + "+\t5\t0\tx\t\r\n", 3, " line 9: the file ends early"},
      {"a position beyond", full + "@\t2\t\r\n", 3, " line 8: the place 2 lies beyond the entries"},
      {"a star beyond", full + "*\t7\t1\t\r\n", 3, " line 8: the place 7 lies beyond the entries"},
      {"a star of 2 in the journal", full + "*\t0\t2\t\r\n", 3, " line 8: the star '2' is neither 0 nor 1"},
      {"a drop of the starred", full + "-\t2\t\r\n", 3, " line 8: fewer than 2 entries to drop"},
      {"a rename without its name", full + "=\t0\t\r\n", 3, " line 8: 2 fields where 3 belong"},
      {"a star of 2", "***VexmoraHistory***\r\n1\t1\t3\t0\t\r\n5\t2\tx\t\r\n1\t2\t3\t\r\n***End***\r\n", 3,
       " line 3: the star '2' is neither 0 nor 1"},
      {"a time of words", "***VexmoraHistory***\r\n1\t1\t3\t0\t\r\nnoon\t0\tx\t\r\n1\t2\t3\t\r\n***End***\r\n", 3,
       " line 3: the time 'noon' is not a number"},
      {"a time beyond the clock's years", "***VexmoraHistory***\r\n1\t1\t3\t0\t\r\n17616700000000\t0\tx\t\r\n1\t2\t3\t\r\n***End***\r\n",
       3, " line 3: the time '17616700000000' lies beyond the years the clock holds"},
      {"a time before the clock's years", "***VexmoraHistory***\r\n1\t1\t3\t0\t\r\n-9223372036855\t0\tx\t\r\n1\t2\t3\t\r\n***End***\r\n",
       3, " line 3: the time '-9223372036855' lies beyond the years the clock holds"},
      {"an escape of nothing", "***VexmoraHistory***\r\n1\t1\t3\t0\t\r\n5\t0\tx\\q\t\r\n1\t2\t3\t\r\n***End***\r\n",
       3, " line 3: a \\ that escapes nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps the name History.vxh.bad free; in a shared one the second
    // case would get another name.
    test::TempDir dir;
    const fs::path file = dir / kHistoryFileName;
    test::WriteBytes(file, c.bytes);
    SoundHistory h;
    h.Add("before the load", {"1", "2", "3"});
    try {
      LoadSoundHistory(h, file, c.valueCount);
      // FAIL returns from the test, so the cases after a file wrongly taken do not run.
      FAIL() << "the file was taken";
    } catch (const HistoryFileError& e) {
      const fs::path bad = dir / "History.vxh.bad";
      EXPECT_EQ(e.setAside(), bad);
      EXPECT_EQ(std::string(e.what()), "The history of sounds was not loaded: " + file.string() + c.problem +
                                           "\nIt was set aside as " + bad.string() +
                                           "; the history starts empty.");
      EXPECT_FALSE(fs::exists(file));
      // Set aside means moved, not copied or rewritten: the old name is gone and the bytes are as
      // they were.
      EXPECT_EQ(test::ReadBytes(bad), c.bytes);
    }
    // The entry added before the load is gone too, so a failed load never leaves the earlier
    // history in place.
    EXPECT_EQ(h.Count(), 0u);
    EXPECT_FALSE(h.Position());
  }
}

TEST(HistoryFile, AFileOfFormatOneIsReadAndWrittenAgainAsFormatTwo) {
  test::TempDir dir;
  std::string one = kSmallFile;
  // The first match is the second line of the file, and two characters on from its CR stands the
  // format digit.
  one[one.find("\r\n2\t") + 2] = '1';
  test::WriteBytes(dir / kHistoryFileName, one);
  SoundHistory h;
  LoadSoundHistory(h, dir / kHistoryFileName, 3);
  ExpectSameEntries(h, Small());
  h.Add("CleanUp", {"7", "8", "9"}, At(1766418120000));
  SaveSoundHistory(h, dir / kHistoryFileName);  // not appended to a file that cannot hold a journal
  EXPECT_EQ(test::ReadBytes(dir / kHistoryFileName), HistoryFileBytes(h));
  // 24 characters are the mark (20), its CR and LF, and the digit with its TAB.
  EXPECT_EQ(test::ReadBytes(dir / kHistoryFileName).substr(0, 24), "***VexmoraHistory***\r\n2\t");
}

// Each step after the first save is appended to the file as its journal: the file begins with
// what it held before, and a load of it is the history as it stands.
TEST(HistoryFile, ChangesAreAppendedAndReadBackAsTheHistoryStands) {
  struct Step {
    const char* what;
    std::function<void(SoundHistory&)> change;
    const char* journal;  // what the save appends
  };
  // The steps build on each other, so their order matters. Journal lines name an entry by its
  // place from the oldest: with three entries, Recall(2) is written as place 0. A "-" line carries
  // the number of entries dropped, not a place. Adding beyond the bound of 2 writes two lines of
  // change, the new entry and then the drop it forces.
  const Step steps[] = {
      {"a command", [](SoundHistory& h) { h.Add("RND List", {"4", "5", "6"}, At(1766418120000)); },
       "+\t1766418120000\t0\tRND List\t\r\n4\t5\t6\t\r\n"},
      {"back", [](SoundHistory& h) { h.Back(); }, "@\t1\t\r\n"},
      {"a recall", [](SoundHistory& h) { h.Recall(2); }, "@\t0\t\r\n"},
      {"a star taken off", [](SoundHistory& h) { h.Star(2, false); }, "*\t0\t0\t\r\n"},
      {"a rename", [](SoundHistory& h) { h.Rename(1, "Bell\t2"); }, "=\t1\tBell\\t2\t\r\n"},
      {"the bound", [](SoundHistory& h) { h.SetBound(2); }, "-\t1\t\r\n"},
      {"a command beyond the bound",
       [](SoundHistory& h) { h.Add("CleanUp", {"", "\\", "0"}, At(1766418180000)); },
       "+\t1766418180000\t0\tCleanUp\t\r\n\t\\\\\t0\t\r\n-\t1\t\r\n"},
      {"nothing", [](SoundHistory&) {}, ""},
  };
  test::TempDir dir;
  const fs::path file = dir / kHistoryFileName;
  SoundHistory h = Small();
  SaveSoundHistory(h, file);
  EXPECT_EQ(test::ReadBytes(file), kSmallFile);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const std::string before = test::ReadBytes(file);
    s.change(h);
    SaveSoundHistory(h, file);
    EXPECT_EQ(test::ReadBytes(file), before + s.journal);
    // A bound of 100 drops nothing by itself, so the entries match only if the journal's own "-"
    // lines are replayed.
    SoundHistory loaded(100);
    LoadSoundHistory(loaded, file, 3);
    ExpectSameEntries(loaded, h);
  }
}

TEST(HistoryFile, AJournalLongerThanTheEntriesIsFoldedIntoAWholeFile) {
  test::TempDir dir;
  const fs::path file = dir / kHistoryFileName;
  SoundHistory h = Small();
  SaveSoundHistory(h, file);
  size_t appended = 0;
  // The second condition lets the loop start, as the file just saved has no journal yet.
  while (test::ReadBytes(file).find("@\t") != std::string::npos || appended == 0) {
    // Switching between entries 0 and 1 moves the position each time, so no save finds nothing to
    // write.
    h.Recall(appended++ % 2);
    SaveSoundHistory(h, file);
    ASSERT_LT(appended, 100u) << "the journal only grows";
  }
  // 64 position lines stay in the journal; the 65th save writes the whole file instead.
  EXPECT_EQ(appended, 65u);
  EXPECT_EQ(test::ReadBytes(file), HistoryFileBytes(h));
}

TEST(HistoryFile, AFileThatIsGoneOrASaveThatFailedIsWrittenWholeNextTime) {
  test::TempDir dir;
  const fs::path file = dir / kHistoryFileName;
  SoundHistory h = Small();
  SaveSoundHistory(h, file);
  fs::remove(file);
  h.Add("RND List", {"4", "5", "6"});
  SaveSoundHistory(h, file);
  // An appended entry would stand after the end line, so equality with the whole form proves the
  // file was written anew.
  EXPECT_EQ(test::ReadBytes(file), HistoryFileBytes(h));

  h.Add("CleanUp", {"7", "8", "9"});
  h.MarkUnsaved();  // as a save that failed part-way leaves it
  SaveSoundHistory(h, file);
  EXPECT_EQ(test::ReadBytes(file), HistoryFileBytes(h));
}

TEST(HistoryFile, AnUnreadableFileIsSetAsideBesideTheOnesBefore) {
  test::TempDir dir;
  const fs::path file = dir / kHistoryFileName;
  test::WriteBytes(dir / "History.vxh.bad", "an older one");
  fs::create_directories(file);  // a folder where the file belongs reads as no file
  SoundHistory h;
  try {
    LoadSoundHistory(h, file, 3);
    FAIL() << "a folder was read";
  } catch (const HistoryFileError& e) {
    // The name .bad is taken, so the next free one gets a number and the older file keeps its
    // bytes.
    EXPECT_EQ(e.setAside(), dir / "History.vxh.bad2");
    EXPECT_NE(std::string(e.what()).find("Cannot open file " + file.string()), std::string::npos) << e.what();
  }
  EXPECT_TRUE(fs::is_directory(dir / "History.vxh.bad2"));
  EXPECT_EQ(test::ReadBytes(dir / "History.vxh.bad"), "an older one");
  EXPECT_EQ(h.Count(), 0u);
}

}  // namespace
}  // namespace vexmora
