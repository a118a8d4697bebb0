// .syx files: the first program dump of a file of System Exclusive messages, what else it
// held, and a sound written as a dump and read back.
#include <gtest/gtest.h>

#include <algorithm>

#include "Errors.h"
#include "RecordSound.h"
#include "SoundFile.h"
#include "StartupFiles.h"
#include "SyxFile.h"
#include "TempDir.h"
#include "TextCodec.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;

// A record whose every byte says which record it is.
ProgramRecord Record(uint8_t seed, const std::string& name) {
  ProgramRecord record{};
  // The sum is cut to eight bits, so bytes above 7Fh occur too: with seed 1, byte 18 is 127 and
  // byte 19 is 134, which a dump has to carry in seven-bit data bytes.
  for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(seed + i * 7);
  WriteProgramName(record, name);
  return record;
}

std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
std::string Dump(const ProgramRecord& record, int channel = 1) { return Bytes(BuildProgramDump(record, channel)); }

const ProgramRecord kFirst = Record(1, "First"), kSecond = Record(2, "Second");
const std::string kRequest = Bytes(BuildProgramDumpRequest(1));

TEST(SyxFile, ReadingTakesTheFirstProgramDumpAndNamesTheRest) {
  struct Case {
    const char* name;
    std::string bytes;
    int channel;
    std::string report;
  };
  // The reports follow from the bytes given. The junk case has four letters before the dump and a
  // CR LF after it, hence 6 bytes outside; a dump cut to 499 bytes plus F7 makes 500. Among the
  // four wrong lengths, 7 occurs twice and the 10-byte dump is the one summed up as other.
  const Case cases[] = {
      {"one dump", Dump(kFirst), 1, ""},
      {"two dumps", Dump(kFirst) + Dump(kSecond), 1, "1 more message ignored: a second program dump"},
      {"three dumps", Dump(kFirst) + Dump(kSecond) + Dump(kSecond, 2), 1,
       "2 more messages ignored: 2 more program dumps"},
      {"junk around a dump", "junk" + kRequest + Dump(kFirst) + "\r\n" + kRequest, 1,
       "2 more messages ignored: 2 other messages; 6 bytes outside messages"},
      {"one byte outside", Dump(kFirst) + "\n", 1, "1 byte outside messages"},
      {"a dump on another channel", Dump(kFirst, 16), 16, ""},
      {"a dump of the wrong length first", Dump(kSecond).substr(0, 499) + "\xF7" + Dump(kFirst), 1,
       "1 more message ignored: a program dump of 500 bytes, not 625"},
      // However many there are, the report counts them and names at most three lengths.
      {"a million short dump headers", Dump(kFirst) + [] {
         std::string headers;
         // The length 7 must be given, since the 00 in the header would otherwise end the literal.
         for (int i = 0; i < 1000000; ++i) headers += std::string("\xF0\x42\x30\x50\x40\x00\xF7", 7);
         return headers;
       }(),
       1, "1000000 more messages ignored: 1000000 program dumps of 7 bytes, not 625"},
      {"dumps of four wrong lengths",
       Dump(kFirst) + Dump(kSecond).substr(0, 6) + "\xF7" + Dump(kSecond).substr(0, 7) + "\xF7" +
           Dump(kSecond).substr(0, 8) + "\xF7" + Dump(kSecond).substr(0, 9) + "\xF7" + Dump(kSecond).substr(0, 6) + "\xF7",
       1, "5 more messages ignored: 5 program dumps of 7, 8, 9 and other bytes, not 625"},
      {"a dump cut off by the next", Dump(kSecond).substr(0, 300) + Dump(kFirst, 3), 3,
       "1 more message ignored: 1 unfinished message"},
      {"a dump with a status byte inside",
       [] {
         std::string damaged = Dump(kSecond);
         // Data bytes inside a System Exclusive message stay below 80h, so FE in the middle spoils
         // this dump and the one after it is taken.
         damaged[100] = '\xFE';
         return damaged + Dump(kFirst);
       }(),
       1, "1 more message ignored: 1 program dump with a status byte inside"},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteBytes(dir / "a.syx", c.bytes);
    const SyxDump dump = ReadSyxFile(dir / "a.syx");
    EXPECT_EQ(dump.record, kFirst);
    EXPECT_EQ(dump.channel, c.channel);
    EXPECT_EQ(dump.report, c.report);
  }
}

TEST(SyxFile, AFileWithoutAProgramDumpIsAnErrorNamingTheFile) {
  const std::string none = ": holds no current program dump (F0 42 3g 50 40 00 ... F7, 625 bytes)";
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;
  };
  // The last case lacks just the closing F7 at byte 624, and its message adds nothing about that,
  // whereas a finished dump of the wrong length is named with its size.
  const Case cases[] = {
      {"empty", "", none},
      {"another message", kRequest, none},
      {"a dump of the wrong length", Dump(kFirst).substr(0, 499) + "\xF7",
       none + ", only a program dump of 500 bytes, not 625"},
      {"a dump without its end", Dump(kFirst).substr(0, 624), none},
  };
  test::TempDir dir;
  const fs::path file = dir / "b.syx";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteBytes(file, c.bytes);
    try {
      ReadSyxFile(file);
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_EQ(e.what(), PathText(file) + c.message);
    }
  }
  EXPECT_THROW(ReadSyxFile(dir / "missing.syx"), FileOpenError);
}

TEST(SyxFile, AWrittenFileIsOneDumpOnTheChannelGiven) {
  test::TempDir dir;
  WriteSyxFile(dir / "c.syx", kFirst);
  EXPECT_EQ(test::ReadBytes(dir / "c.syx"), Dump(kFirst, 1));
  // Writing to the same path again must replace the old dump; an appended one would make the byte
  // comparison fail and leave the first dump to be read back.
  WriteSyxFile(dir / "c.syx", kSecond, 5);
  EXPECT_EQ(test::ReadBytes(dir / "c.syx"), Dump(kSecond, 5));
  const SyxDump back = ReadSyxFile(dir / "c.syx");
  EXPECT_EQ(back.record, kSecond);
  EXPECT_EQ(back.channel, 5);
}

// Row 3 is Oscillator Mode (0...2) and row 5 Voice Assign (0...1), both placed by the layout.
TEST(SyxFile, AnExportedSoundImportedAgainIsTheSameSoundWhereTheLayoutPlacesItsRows) {
  ProgramModel model{DiscardingOutput()};
  LoadProgramTables(model, std::string(VEXMORA_DATA_DIR) + "/Data");
  std::vector<std::string> sound = ReadSoundLines(std::string(VEXMORA_DATA_DIR) + "/Data/init.vxf");
  sound[1] = "2";
  sound[3] = "1";
  sound.back() = "Glass Bells";
  test::TempDir dir;
  WriteSyxFile(dir / "d.syx", RecordFromSound(sound, model, LayoutOf(model)), 2);
  const SyxDump dump = ReadSyxFile(dir / "d.syx");
  EXPECT_EQ(dump.channel, 2);
  const RecordSound back = SoundFromRecord(dump.record, model, LayoutOf(model), "");
  // The loop below indexes both lists by the same line, so a difference in length has to stop the
  // test here.
  ASSERT_EQ(back.lines.size(), sound.size());
  EXPECT_EQ(back.lines[1], "2");
  EXPECT_EQ(back.lines[3], "1");
  EXPECT_EQ(back.lines.back(), "Glass Bells");
  size_t line = 0;
  for (int r = 1; r <= model.InputGrid.RowCount() - 2; ++r) {
    if (!CarriesValue(model.InputGrid, r)) continue;
    // The line is counted before the row is looked up in notRead, as a row that was not read from
    // the record still takes up a line; skipping first would compare later rows with the wrong
    // lines.
    ++line;
    if (std::find(back.notRead.begin(), back.notRead.end(), r) != back.notRead.end()) continue;
    EXPECT_EQ(back.lines[line], sound[line]) << "row " << r;
  }
}

}  // namespace
}  // namespace vexmora
