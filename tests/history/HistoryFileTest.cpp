#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HistoryFile.h"
#include "TempDir.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using namespace std::string_literals;

HistoryClock::time_point At(long long ms) { return HistoryClock::time_point(milliseconds(ms)); }

// Two entries of three values, the older starred, its name and a value in need of escapes.
SoundHistory Small() {
  SoundHistory h;
  h.Add("Pad\tC:\\mySounds", {"64", "", "a\r\nb"}, At(1766418000123));
  h.Add("RND In 5", {"1", "2", "3"}, At(1766418060000));
  h.Star(1, true);
  h.Back();
  return h;
}

const std::string kSmallFile =
    "***VexmoraHistory***\r\n"
    "1\t2\t3\t0\t\r\n"
    "1766418000123\t1\tPad\\tC:\\\\mySounds\t\r\n"
    "64\t\ta\\r\\nb\t\r\n"
    "1766418060000\t0\tRND In 5\t\r\n"
    "1\t2\t3\t\r\n"
    "***End***\r\n";

TEST(HistoryFile, BytesOfASmallHistory) {
  EXPECT_EQ(HistoryFileBytes(Small()), kSmallFile);
  EXPECT_EQ(HistoryFileBytes(SoundHistory()), "***VexmoraHistory***\r\n1\t0\t0\t0\t\r\n***End***\r\n");
}

void ExpectSameEntries(const SoundHistory& a, const SoundHistory& b) {
  ASSERT_EQ(a.Count(), b.Count());
  for (size_t i = 0; i < a.Count(); ++i) {
    EXPECT_EQ(a.Entry(i).name, b.Entry(i).name);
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
    before.Add("RND In " + std::to_string(n), HistoryValues(600, std::to_string(n)));
    if (n % 7 == 0) before.Star(0, true);
  }
  before.Recall(12);
  before.Rename(3, "tab\there, backslash \\ there, \0 too"s);
  SaveSoundHistory(before, file);

  SoundHistory after;
  LoadSoundHistory(after, file, 600);
  ExpectSameEntries(after, before);
  EXPECT_EQ(HistoryFileBytes(after), test::ReadBytes(file));
  EXPECT_EQ(after.Forward(), before.Entry(11).values);
}

TEST(HistoryFile, TheFurthestTimesTheClockHoldsReadAndSaveAsTheyWere) {
  for (const char* ms : {"9223372036854", "-9223372036854", "0"}) {
    SCOPED_TRACE(ms);
    const std::string bytes = "***VexmoraHistory***\r\n1\t1\t1\t0\t\r\n"s + ms + "\t0\tx\t\r\n7\t\r\n***End***\r\n";
    const StoredHistory stored = ReadHistoryText(bytes, 1, "History.vxh");
    ASSERT_EQ(stored.oldestFirst.size(), 1u);
    EXPECT_EQ(stored.oldestFirst[0].time, At(std::stoll(ms)));
    SoundHistory h;
    h.Restore(stored.oldestFirst, stored.position);
    EXPECT_EQ(HistoryFileBytes(h), bytes);
  }
}

TEST(HistoryFile, NoFileIsAnEmptyHistoryAndALoadKeepsTheCallersBound) {
  test::TempDir dir;
  SoundHistory h(2);
  h.Add("RND In 1", {"1"});
  LoadSoundHistory(h, dir / kHistoryFileName, 1);
  EXPECT_EQ(h.Count(), 0u);

  test::WriteBytes(dir / kHistoryFileName, kSmallFile);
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
      {"another format", "***VexmoraHistory***\r\n2\t0\t0\t0\t\r\n***End***\r\n", 3,
       " line 2: format '2' is not known"},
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
    test::TempDir dir;
    const fs::path file = dir / kHistoryFileName;
    test::WriteBytes(file, c.bytes);
    SoundHistory h;
    h.Add("before the load", {"1", "2", "3"});
    try {
      LoadSoundHistory(h, file, c.valueCount);
      FAIL() << "the file was taken";
    } catch (const HistoryFileError& e) {
      const fs::path bad = dir / "History.vxh.bad";
      EXPECT_EQ(e.setAside(), bad);
      EXPECT_EQ(std::string(e.what()), "The history of sounds was not loaded: " + file.string() + c.problem +
                                           "\nIt was set aside as " + bad.string() +
                                           "; the history starts empty.");
      EXPECT_FALSE(fs::exists(file));
      EXPECT_EQ(test::ReadBytes(bad), c.bytes);
    }
    EXPECT_EQ(h.Count(), 0u);
    EXPECT_FALSE(h.Position());
  }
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
    EXPECT_EQ(e.setAside(), dir / "History.vxh.bad2");
    EXPECT_NE(std::string(e.what()).find("Cannot open file " + file.string()), std::string::npos) << e.what();
  }
  EXPECT_TRUE(fs::is_directory(dir / "History.vxh.bad2"));
  EXPECT_EQ(test::ReadBytes(dir / "History.vxh.bad"), "an older one");
  EXPECT_EQ(h.Count(), 0u);
}

}  // namespace
}  // namespace vexmora
