// vexmora-cli run as a program: its output, its errors and its exit status.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <regex>
#include <sstream>

#include <tuple>

#include "AddressFiles.h"
#include "DataCopy.h"
#include "DataFolderLock.h"
#include "FileStep.h"
#include "ListTables.h"
#include "MovedRows.h"
#include "ParameterTables.h"
#include "RecordLayout.h"
#include "RunCommand.h"
#include "SoundFile.h"
#include "TableFile.h"
#include "TextCodec.h"
#include "ValueCodes.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;

// The program's own path is quoted here, so a build folder with a space in it works; args are
// passed on as they are, so a caller whose path may hold a space quotes it.
test::CommandResult Cli(const std::string& args) { return test::RunCommand(test::Quoted(VEXMORA_CLI) + " " + args); }

// Splits at "\n" and drops it. Output that ends in a newline gives no empty line after it, and
// empty output gives no lines at all, so the size of the result can be compared with a count of
// messages.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

using test::DataCopy;

// Compares the printed lines with the sound file itself, read in the test's process, so the
// expected count follows the shipped init.vxf and is not written down here.
TEST(Cli, MessagesPrintsEverySendOfTheShippedInitSound) {
  const auto result = Cli(std::string("messages ") + VEXMORA_DATA_DIR + "/Data/init.vxf --data " + VEXMORA_DATA_DIR);
  EXPECT_EQ(result.status, 0) << result.err;
  const auto lines = Lines(result.out);
  // The six bytes after the fixed head are two of address and four of value. [0-7] as the first
  // digit keeps each of them below 80h, as MIDI requires of data bytes inside a system exclusive
  // message.
  const std::regex message("F0 42 30 50 41 03( [0-7][0-9A-F]){6} F7");
  for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, message)) << line;
  const std::vector<std::string> init = ReadSoundLines(fs::path(VEXMORA_DATA_DIR) / "Data" / "init.vxf");
  // Three lines of a sound file carry no parameter: the mark at the start, and the category and
  // the name at the end. The init sound has 370 lines, which gives 367 messages.
  EXPECT_EQ(lines.size(), init.size() - 3);
  EXPECT_EQ(lines.front(), "F0 42 30 50 41 03 01 4C 00 00 00 00 F7");  // Oscillator Mode, Single
}

// Runs the same sound on the default channel and on channel 16 and compares the two outputs piece
// by piece, so that a channel that leaked into another byte would show.
TEST(Cli, MessagesAreOnTheChannelGiven) {
  const std::string messages =
      std::string("messages ") + VEXMORA_DATA_DIR + "/Data/init.vxf --data " + VEXMORA_DATA_DIR;
  const auto one = Cli(messages);
  const auto sixteen = Cli(messages + " --channel 16");
  ASSERT_EQ(sixteen.status, 0);
  // The loop below cuts both texts at the same offsets, so equal sizes have to be settled first.
  ASSERT_EQ(one.out.size(), sixteen.out.size());
  // Each line is "F0 42 3g ...": only g differs.
  for (size_t at = 0; at < one.out.size(); at += 39) {
    // A message has 13 bytes, which print as 26 digits, 12 spaces and a newline: 39 characters,
    // the step of this loop. The eighth character is the low half of the third byte, the channel
    // less one: 0 for channel 1, F for channel 16.
    EXPECT_EQ(one.out.substr(at, 8), "F0 42 30");
    EXPECT_EQ(sixteen.out.substr(at, 8), "F0 42 3F");
    // The other 31 characters of the 39, newline included, have to agree: address, value and end
    // byte do not depend on the channel.
    EXPECT_EQ(one.out.substr(at + 8, 31), sixteen.out.substr(at + 8, 31));
  }
  // Channels are given as 1 to 16, so 0 and 17 are the nearest values outside on either side. Both
  // are errors of the command line, hence status 2.
  EXPECT_EQ(Cli(messages + " --channel 0").status, 2);
  // Position 13 is just behind the prefix "vexmora-cli: ", so the message has to follow it
  // directly.
  EXPECT_EQ(Cli(messages + " --channel 17").err.find("--channel wants a channel from 1 to 16"), 13u);
}

// Shows that this one fault in a sound does not hold the messages back: the parameter lines are
// complete, so all of them are printed, and only then does the command fail over the missing last
// line.
TEST(Cli, AMissingDescriptionPrintsEveryMessageThenTheEditorsErrorText) {
  DataCopy copy;
  std::vector<std::string> init = ReadSoundLines(copy.data / "init.vxf");
  const fs::path sound = copy.dir / "s.vxf";
  // Takes off the name, the last line. The mark, the parameter lines and the category stay, so 369
  // of the 370 lines are written.
  init.pop_back();
  test::WriteBytes(sound, SoundFileBytes(init));
  const auto result = Cli("messages " + test::Quoted(sound.string()) + " --data " + test::Quoted(copy.data.string()));
  EXPECT_EQ(result.status, 1);
  // The index named is the one just past the shortened list, which is its size: 369 for the init
  // sound.
  EXPECT_EQ(result.err, "List index out of bounds (" + std::to_string(init.size()) + ")\n");
  const auto lines = Lines(result.out);
  // One line is gone already, so only the mark and the category are left to subtract: 369 - 2 =
  // 367 messages, the same number as for the whole sound.
  ASSERT_EQ(lines.size(), init.size() - 2);
  EXPECT_EQ(lines[0], "F0 42 30 50 41 03 01 4C 00 00 00 00 F7");
}

// Row 3 is Oscillator Mode (an option, 0...2), row 4 Drum Kit (a number, 0...63).
TEST(Cli, ASoundThatDoesNotFitTheRowsPrintsAndSendsNothing) {
  DataCopy copy;
  const std::vector<std::string> init = ReadSoundLines(copy.data / "init.vxf");
  // One way to damage the sound, and the text expected after the file's path and ": ". Both
  // commands are held to the same text.
  struct Case {
    const char* name;
    std::function<void(std::vector<std::string>&)> spoil;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"not a sound", [](auto& l) { l = {"this is not a sound"}; },
       "Line 1 (Oscillator Mode): the file ends before this line"},
      {"not a number", [](auto& l) { l[2] = "x"; }, "Line 2 (Drum Kit): 'x' is not a valid integer value"},
      {"above High", [](auto& l) { l[2] = "150"; }, "Line 2 (Drum Kit): '150' is outside 0...63"},
      {"-1 on an option row", [](auto& l) { l[1] = "-1"; }, "Line 1 (Oscillator Mode): '-1' is outside 0...2"},
  };
  const fs::path sound = copy.dir / "s.vxf";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts again from the intact sound, so that each case holds one fault only and the message
    // cannot come from the case before it.
    std::vector<std::string> lines = init;
    c.spoil(lines);
    test::WriteBytes(sound, SoundFileBytes(lines));
    const std::string file = test::Quoted(sound.string()), data = test::Quoted(copy.data.string());
    const auto messages = Cli("messages " + file + " --data " + data);
    EXPECT_EQ(messages.status, 1);
    EXPECT_EQ(messages.out, "");
    EXPECT_EQ(messages.err, sound.string() + ": " + c.message + "\n");
    // Refused before any port is opened: no MIDI system is needed to see it.
    const auto send = Cli("send " + file + " --device 0 --data " + data);
    // The same status and text as from "messages": both commands turn the sound down for the same
    // reason, and "send" gets no further, although a device number was given.
    EXPECT_EQ(send.status, 1);
    EXPECT_EQ(send.out, "");
    EXPECT_EQ(send.err, sound.string() + ": " + c.message + "\n");
  }
}

// Ranges that would let a status byte into a message fail the data check, which every command
// that reads the tables runs first: nothing is sent or printed, and the problems are named.
TEST(Cli, TablesThatWouldPutAStatusByteIntoAMessageAreRefusedBeforeAnythingIsSent) {
  // The sound and the tables are changed together: the values of -1 lie inside the widened ranges,
  // so comparing the sound with Low and High would not stop them. The check of the tables
  // themselves has to.
  DataCopy copy;
  // Ranges that let -1 through, so that it would reach the encoder.
  copy.EditDefinitions([](Table& t) {
    t.SetCell(DefCol::Low, 4, "-1");
    t.SetCell(DefCol::Low, 5, "-1");
  });
  std::vector<std::string> init = ReadSoundLines(copy.data / "init.vxf");
  const fs::path sound = copy.dir / "s.vxf";
  init[2] = "-1";  // row 4 (Drum Kit, a number) would be sent first as 7F 7F, which is fine
  init[3] = "-1";  // row 5 (Voice Assign, an option) would be sent as FF FF
  test::WriteBytes(sound, SoundFileBytes(init));
  const auto result = Cli("messages " + test::Quoted(sound.string()) + " --data " + test::Quoted(copy.data.string()));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  // Pins the number of problems and the first one named. The rest of the list is left open, and
  // the closing text is compared on its own further down.
  EXPECT_TRUE(result.err.starts_with("The tables in " + copy.data.string() + " do not pass the data check (4 problems):\n"
                                     "Data2.dat row 5 column High: option list 2 names values 0 to 1\n"))
      << result.err;
  EXPECT_TRUE(result.err.ends_with("\nNothing was read or written; 'vexmora-cli check' lists them all.\n")) << result.err;
}

// First makes sure that the shipped data passes, since otherwise a failure below could come from
// the data and not from the planted fault.
TEST(Cli, CheckPassesTheShippedDataAndNamesEachPlantedFault) {
  EXPECT_EQ(Cli(std::string("check --data ") + VEXMORA_DATA_DIR).status, 0);
  // A change made to a fresh copy of the data, and a piece of the text that "check" has to print
  // for it.
  struct Fault {
    const char* name;
    std::function<void(DataCopy&)> plant;
    std::string expected;
  };
  // Most of these change a single cell. The bytes of "not text" are given with their length, 9,
  // because they end in a zero byte that a plain string literal would lose; their 1Ah follows the
  // first line break, hence row 1. "a long number" shows that a huge cell is quoted by its first
  // 64 characters and its length, so that it cannot flood the output.
  const std::vector<Fault> faults = {
      {"type", [](DataCopy& c) { c.EditDefinitions([](Table& t) { t.SetCell(DefCol::Type, 3, "opx"); }); },
       "Data2.dat row 3 column Type"},
      {"range", [](DataCopy& c) { c.EditDefinitions([](Table& t) { t.SetCell(DefCol::High, 4, "lots"); }); },
       "Data2.dat row 4 column High"},
      {"low above high", [](DataCopy& c) { c.EditDefinitions([](Table& t) { t.SetCell(DefCol::Low, 4, "100"); }); },
       "Data2.dat row 4 column Low"},
      {"address", [](DataCopy& c) { c.EditDefinitions([](Table& t) { t.SetCell(DefCol::Address1, 5, "0180"); }); },
       "Data2.dat row 5 column 1"},
      {"same address",
       [](DataCopy& c) {
         // An address is spread over two columns, so both are copied. With only one of them
         // copied, rows 5 and 6 could still differ in the other half.
         c.EditDefinitions([](Table& t) {
           t.SetCell(DefCol::Address1, 6, t.Cell(DefCol::Address1, 5));
           t.SetCell(DefCol::Address2, 6, t.Cell(DefCol::Address2, 5));
         });
       },
       "Data2.dat row 6 column 1: the same address as row 5"},
      {"option list", [](DataCopy& c) { c.EditDefinitions([](Table& t) { t.SetCell(DefCol::Add1, 3, "99"); }); },
       "Data2.dat row 3 column Add1"},
      {"option names", [](DataCopy& c) { c.EditDefinitions([](Table& t) { t.SetCell(DefCol::High, 3, "5"); }); },
       "Data2.dat row 3 column High"},
      {"envelope", [](DataCopy& c) { c.EditDefinitions([](Table& t) { t.SetCell(DefCol::Add1, 142, ""); }); },
       "Data2.dat row 142 column Add1"},
      {"stray graph", [](DataCopy& c) { c.EditDefinitions([](Table& t) { t.SetCell(DefCol::Add1, 4, "2"); }); },
       "Data2.dat row 4 column Add1"},
      {"category", [](DataCopy& c) { c.EditDefinitions([](Table& t) { t.SetCell(DefCol::Add3, 4, "2"); }); },
       "Data2.dat row 4 column Add3"},
      {"tree node", [](DataCopy& c) { c.EditDefinitions([](Table& t) { t.SetCell(DefCol::Name, 1, "Basic"); }); },
       "no group row for the tree node \"Edit - Basic\""},
      {"random list", [](DataCopy& c) { c.EditRandomList([](Table& t) { t.SetCell(RndCol::Function, 7, "Other"); }); },
       "All.rnd row 7 column Function"},
      {"init sound",
       [](DataCopy& c) {
         // Element 1 is the first value line, which belongs to row 3 with its range 0...2, so 9 is
         // outside.
         auto lines = ReadSoundLines(c.data / "init.vxf");
         lines[1] = "9";
         test::WriteBytes(c.data / "init.vxf", SoundFileBytes(lines));
       },
       "init.vxf line 1: the value of row 3 lies outside 0...2"},
      {"missing file", [](DataCopy& c) { fs::remove(c.data / "Data1.dat"); }, "Data1.dat: Cannot open file"},
      {"not text", [](DataCopy& c) { test::WriteBytes(c.data / "Data2.dat", std::string("\x89PNG\r\n\x1a\n\0", 9)); },
       "Data2.dat row 1: the byte 1Ah is not text"},
      {"header", [](DataCopy& c) { c.EditRandomList([](Table& t) { t.SetCell(RndCol::Inp, 0, "Input"); }); },
       "All.rnd row 0 column Inp: the header must read \"Inp\", not 'Input'"},
      {"a long number",
       [](DataCopy& c) { c.EditDefinitions([](Table& t) { t.SetCell(DefCol::High, 4, std::string(100000, '9')); }); },
       "Data2.dat row 4 column High: '" + std::string(64, '9') +
           "...' (100000 characters) is not a valid integer value\n"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    // A new copy for each fault. On a shared one the faults would add up, and a fault that went
    // unnoticed would still find status 1 from an earlier one.
    DataCopy copy;
    f.plant(copy);
    const auto result = Cli("check --data " + test::Quoted(copy.data.string()));
    EXPECT_EQ(result.status, 1);
    // Looks for the text anywhere in the output, because one changed cell may well lead to more
    // than one problem.
    EXPECT_NE(result.out.find(f.expected), std::string::npos) << result.out;
  }
}

// A fault planted in one table of a copy of the shipped data, and the text the check names it by.
struct TableFault {
  const char* name;
  std::function<void(Table&)> spoil;
  // Searched for as a part of the output, so the beginning of a message is enough where its end
  // does not matter.
  std::string expected;
};

// Each fault alone fails the check, which names it.
void ExpectCheckNamesEach(const char* file, const Table& empty, const std::vector<TableFault>& faults) {
  for (const TableFault& f : faults) {
    SCOPED_TRACE(f.name);
    DataCopy copy;
    copy.Edit(file, empty, f.spoil);
    const auto result = Cli("check --data " + test::Quoted(copy.data.string()));
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find(f.expected), std::string::npos) << result.out;
  }
}

// Record.dat's first rows: 1 Oscillator Mode (0...2) in bits 0-1 of byte 204, 2 Drum Kit outside
// the record, 3 Voice Assign in bit 2 of byte 204; row 12 is the 12-bit High Multisample.
TEST(Cli, CheckNamesEachFaultOfTheRecordLayout) {
  // The values sit on the limits. Byte 15 is the last of the name and 540 the first past a record
  // that ends at 539. Twelve bits starting in byte 539 need a byte that is not there. Row 3 moved
  // to bit 1 meets row 1, which holds bits 0 and 1. One bit holds 0...1, too little for a range of
  // 0...2.
  ExpectCheckNamesEach("Record.dat", Table(LayoutCol::Count, 1), {
      {"header", [](Table& t) { t.SetCell(LayoutCol::Byte, 0, "Offset"); },
       "Record.dat row 0 column Byte: the header must read \"Byte\", not 'Offset'"},
      {"no value row", [](Table& t) { t.SetCell(LayoutCol::Nr, 1, "1"); },
       "Record.dat row 1 column Nr.: Data2.dat has no value row 1"},
      {"another name", [](Table& t) { t.SetCell(LayoutCol::Name, 1, "Osc Mode"); },
       "Record.dat row 1 column Name: must be \"Oscillator Mode\", as on Data2.dat row 3"},
      {"a value row twice",
       [](Table& t) {
         // The name is changed with the number, so that the row agrees with the value row it
         // claims and its name is not at fault as well.
         t.SetCell(LayoutCol::Nr, 2, "3");
         t.SetCell(LayoutCol::Name, 2, "Oscillator Mode");
       },
       "Record.dat row 2 column Nr.: Data2.dat row 3 has its row already, row 1"},
      {"a value row without a row", [](Table& t) { t.DeleteRow(2); },
       "Record.dat: Data2.dat row 4 (Drum Kit) has no row"},
      {"the program name", [](Table& t) { t.SetCell(LayoutCol::Byte, 1, "15"); },
       "Record.dat row 1 column Byte: must be from 16 to 539 (bytes 0 to 15 hold the program name)"},
      {"beyond the record", [](Table& t) { t.SetCell(LayoutCol::Byte, 1, "540"); },
       "Record.dat row 1 column Byte: must be from 16 to 539"},
      {"bit 8", [](Table& t) { t.SetCell(LayoutCol::Bit, 1, "8"); },
       "Record.dat row 1 column Bit: must be from 0 to 7"},
      {"partly given", [](Table& t) { t.SetCell(LayoutCol::Bits, 2, "0"); },
       "Record.dat row 2 column Byte: Byte, Bit and Bits are all given or all empty"},
      {"17 bits", [](Table& t) { t.SetCell(LayoutCol::Bits, 1, "17"); },
       "Record.dat row 1 column Bits: must be from 1 to 16"},
      {"past the last byte", [](Table& t) { t.SetCell(LayoutCol::Byte, 12, "539"); },
       "Record.dat row 12 column Bits: the field runs past the record's last byte, 539"},
      {"not a number", [](Table& t) { t.SetCell(LayoutCol::Bit, 1, "x"); },
       "Record.dat row 1 column Bit: 'x' is not a valid integer value"},
      {"a shared bit", [](Table& t) { t.SetCell(LayoutCol::Bit, 3, "1"); },
       "Record.dat row 3 column Byte: bit 1 of byte 204 is in the field of row 1 already"},
      {"a range too wide", [](Table& t) { t.SetCell(LayoutCol::Bits, 1, "1"); },
       "Record.dat row 1 column Bits: Low...High of Data2.dat row 3, 0...2, does not fit its 1-bit field (0...1)"},
  });
  // The table may not be missing altogether: unlike Moved.dat, which a folder can do without,
  // Record.dat has to be there.
  DataCopy copy;
  std::filesystem::remove(copy.data / "Record.dat");
  EXPECT_NE(Cli("check --data " + test::Quoted(copy.data.string())).out.find("Record.dat: Cannot open file"),
            std::string::npos);
}

// Moved.dat's rows: 1 BUS Select (565, new), 2 Send1 (566, from 370), 3 Send2 (567, from 371),
// 4 BUS Select (570, new), 5 and 6 the sends of 571 and 572.
TEST(Cli, CheckNamesEachFaultOfTheMovedRows) {
  // A row of this table ties a row's number now to the number it had before, with an empty Former
  // for a row that is new. The faults break that tie from both ends: a number that stands for no
  // value or comes twice, and a former number that two rows claim or that still belongs to its old
  // row.
  ExpectCheckNamesEach("Moved.dat", Table(MovedCol::Count, 1), {
      {"header", [](Table& t) { t.SetCell(MovedCol::Former, 0, "Was"); },
       "Moved.dat row 0 column Former: the header must read \"Former\", not 'Was'"},
      {"no value row", [](Table& t) { t.SetCell(MovedCol::Nr, 2, "370"); },
       "Moved.dat row 2 column Nr.: must be the number of a row of Data2.dat that carries a value"},
      {"another name", [](Table& t) { t.SetCell(MovedCol::Name, 2, "Send"); },
       "Moved.dat row 2 column Name: must be \"Send1 (MFX1)\", the name of row 566"},
      {"a row twice",
       [](Table& t) {
         // Changes the name as well, because row 566 is Send1 and the line would otherwise carry
         // the name of row 567 and be wrong for that reason too.
         t.SetCell(MovedCol::Nr, 3, "566");
         t.SetCell(MovedCol::Name, 3, "Send1 (MFX1)");
       },
       "Moved.dat row 3 column Nr.: row 566 is listed twice"},
      {"not a number", [](Table& t) { t.SetCell(MovedCol::Former, 2, "x"); },
       "Moved.dat row 2 column Former: must be empty (a new row) or the number of the row it had"},
      {"one former row for two", [](Table& t) { t.SetCell(MovedCol::Former, 3, "370"); },
       "Moved.dat row 3 column Former: row 370 is the former row of two rows"},
      {"a row that kept its number", [](Table& t) { t.SetCell(MovedCol::Former, 2, "369"); },
       "Moved.dat row 2 column Former: row 369 kept its number: no other row can have been there"},
      {"as many lines as today",
       [](Table& t) {
         t.SetCell(MovedCol::Former, 1, "13");
         t.SetCell(MovedCol::Former, 4, "14");
       },
       "Moved.dat: a sound file of the previous shape has as many lines as one of the table now"},
  });
  // A folder whose table has had no other shape has no Moved.dat.
  DataCopy copy;
  // Removing the file must leave the status at 0, so a missing Moved.dat may not be treated like
  // the other missing tables.
  std::filesystem::remove(copy.data / "Moved.dat");
  EXPECT_EQ(Cli("check --data " + test::Quoted(copy.data.string())).status, 0);
}

// A sound through a dump file and back is the same sound but for its category, which a dump
// does not carry; the init sound's rows outside the record come back as they were.
TEST(Cli, ASoundThroughAProgramDumpFileComesBack) {
  DataCopy copy;
  std::vector<std::string> sound = ReadSoundLines(copy.data / "init.vxf");
  // This value and the name below are changed from the init sound's. Without that, a conversion
  // that lost the values and gave back the initial ones would pass unnoticed.
  sound[1] = "2";  // Oscillator Mode
  sound.back() = "Glass Bells";
  test::WriteBytes(copy.dir / "a.vxf", SoundFileBytes(sound));
  const std::string data = " --data " + test::Quoted(copy.data.string());
  const auto out = Cli("vxf2syx " + test::Quoted((copy.dir / "a.vxf").string()) + " " +
                       test::Quoted((copy.dir / "a.syx").string()) + data + " --channel 4");
  ASSERT_EQ(out.status, 0) << out.err;
  const std::string dump = test::ReadBytes(copy.dir / "a.syx");
  // The same 625 bytes that "syx2vxf" names in its error text as the size of a current program
  // dump.
  ASSERT_EQ(dump.size(), 625u);
  // The length 6 is needed because the last byte compared is 00, at which a string made from the
  // literal alone would end. Channel 4 shows as 33h, again the channel less one.
  EXPECT_EQ(dump.substr(0, 6), std::string("\xF0\x42\x33\x50\x40\x00", 6));

  // Puts four bytes that belong to no message in front of the dump. The reader has to find the
  // dump behind them, and counts them in its output without failing.
  test::WriteBytes(copy.dir / "b.syx", "junk" + dump);
  const auto in = Cli("syx2vxf " + test::Quoted((copy.dir / "b.syx").string()) + " " +
                      test::Quoted((copy.dir / "b.vxf").string()) + data);
  ASSERT_EQ(in.status, 0) << in.err;
  EXPECT_EQ(in.out, "4 bytes outside messages\n");
  // The second line from the end is the category. It is emptied in the expected sound only now,
  // after a.vxf was written, since the dump has no place for it.
  sound[sound.size() - 2] = "";
  EXPECT_EQ(ReadSoundLines(copy.dir / "b.vxf"), sound);
}

TEST(Cli, AFileThatDoesNotConvertIsAFailureAndWritesNothing) {
  DataCopy copy;
  // Both conversions are given the same output path, so one look at the end shows that neither of
  // them left a file.
  const fs::path notADump = copy.dir / "a.syx", notASound = copy.dir / "a.vxf", out = copy.dir / "out";
  test::WriteBytes(notADump, "not a dump");
  test::WriteBytes(notASound, "this is not a sound");
  const std::string data = " --data " + test::Quoted(copy.data.string());
  const auto syx = Cli("syx2vxf " + test::Quoted(notADump.string()) + " " + test::Quoted(out.string()) + data);
  EXPECT_EQ(syx.status, 1);
  EXPECT_EQ(syx.err, notADump.string() + ": holds no current program dump (F0 42 3g 50 40 00 ... F7, 625 bytes)\n");
  const auto vxf = Cli("vxf2syx " + test::Quoted(notASound.string()) + " " + test::Quoted(out.string()) + data);
  EXPECT_EQ(vxf.status, 1);
  EXPECT_EQ(vxf.err, notASound.string() + ": Line 1 (Oscillator Mode): the file ends before this line\n");
  EXPECT_FALSE(fs::exists(out));
  // The output file is missing from the command line here, and in the next line "syx2vxf" is given
  // an option it does not take. The files a.syx and b.vxf are not made by this test: status 2, and
  // not 1, shows that the command line is judged before a file is opened.
  EXPECT_EQ(Cli("syx2vxf " + test::Quoted(notADump.string())).status, 2);
  EXPECT_EQ(Cli("syx2vxf a.syx b.vxf --channel 2").status, 2);
}

// Scripts can rely on the difference: 2 means that the command line was wrong, 1 that a
// well-formed command failed.
TEST(Cli, WrongUsageIsStatusTwoAndHelpIsZero) {
  EXPECT_EQ(Cli("").status, 2);
  EXPECT_EQ(Cli("bogus").status, 2);
  EXPECT_EQ(Cli("messages").status, 2);
  // "send" has its file but no --device; it does not pick a device by itself.
  EXPECT_EQ(Cli("send x.vxf").status, 2);
  EXPECT_EQ(Cli("capture --device two").status, 2);
  EXPECT_EQ(Cli("check --colour red").status, 2);
  // Searching backwards from position 0 can only match at the very start, so this is a test for a
  // prefix. The option exists for other commands, and the error says that it is "check" that does
  // not take it.
  EXPECT_EQ(Cli("check --channel 2").err.rfind("vexmora-cli: check takes no option --channel", 0), 0u);
  for (const char* command : {"ports", "messages", "send", "syx2vxf", "vxf2syx", "capture", "check", "instrument"}) {
    // Help is asked for without the files or options that a command needs otherwise, so --help has
    // to be seen before those are missed.
    const auto help = Cli(std::string(command) + " --help");
    EXPECT_EQ(help.status, 0) << command;
    EXPECT_NE(help.out.find(std::string("vexmora-cli ") + command), std::string::npos);
  }
  EXPECT_EQ(Cli("--help").status, 0);
}

// No JACK server runs for these tests, and the machines that run them have no ALSA sequencer:
// MIDI systems that are not there are no news worth a line (libjack, libasound and RtMidi
// each printed theirs).
TEST(Cli, PortsWithoutAMidiSystemSayNothingOnStandardError) {
  const auto result = Cli("ports");
  // Having no MIDI system is not a failure of "ports", so the status stays 0.
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
}

// No JACK server runs for these tests: a refusal that came only after the ports were tried
// would say that no MIDI system answers.
TEST(Cli, TheStandInRefusesABadOptionOrDataFileBeforeItOpensAPort) {
  DataCopy copy;
  // Makes row 1 of Record.dat unreadable as a number. The options of that case are all good, so
  // only the loading of the data can turn it down.
  copy.EditLayout([](Table& layout) { layout.SetCell(LayoutCol::Bits, 1, "x"); });
  Table Datagrid = NewDefinitionTable();
  LoadTableFile(Datagrid, copy.data / "Data2.dat");
  std::string layoutError;
  // Loads the damaged table in the test's own process to get the text of the error. The command is
  // expected to print the same text, which is therefore not spelled out a second time here.
  try {
    LoadRecordLayout(copy.data / "Record.dat", Datagrid);
  } catch (const std::exception& e) {
    layoutError = e.what();
  }
  // If the loader accepted the damaged table, there would be no text to compare with, and the case
  // below would prove nothing.
  ASSERT_FALSE(layoutError.empty());
  const fs::path missing = copy.dir / "missing.syx";
  struct Case {
    std::string options;
    int status;
    std::string error;  // the first line of standard error
  };
  // Status 2 goes with a command line that is wrong, status 1 with a data or dump file that cannot
  // be used although the options are well formed.
  const Case cases[] = {
      {"--channel 17", 2, "vexmora-cli: --channel wants a channel from 1 to 16, not '17'"},
      {"--version 1.5", 2, "vexmora-cli: --version wants a version such as 1.05, not '1.5'"},
      {"--drop-every 0", 2, "vexmora-cli: --drop-every wants a whole number from 1, not '0'"},
      {"--gone-after -1", 2, "vexmora-cli: --gone-after wants a whole number, not '-1'"},
      {"--device 1", 2, "vexmora-cli: instrument takes no option --device"},
      {"--no-answers extra", 2, "vexmora-cli: instrument takes no file: 'extra'"},
      {"--data " + test::Quoted(copy.data.string()), 1, layoutError},
      {"--dump " + test::Quoted(missing.string()), 1, "Cannot open file " + missing.string() + ": it does not exist"},
  };
  for (const Case& c : cases) {
    const auto result = Cli("instrument " + c.options);
    EXPECT_EQ(result.status, c.status) << c.options;
    EXPECT_EQ(result.out, "") << c.options;
    // Only the first line is compared, because the usage text may follow it, as the check after
    // the loop shows. If there is no line break, substr takes the whole text.
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.error) << c.options;
  }
  EXPECT_NE(Cli("instrument --channel 17").err.find(" instrument [--channel C] [OPTIONS]"), std::string::npos);
}

TEST(Cli, AMissingFileIsAFailure) {
  const auto result = Cli(std::string("messages /nonexistent/a.vxf --data ") + VEXMORA_DATA_DIR);
  // The command line is well formed, so a file that cannot be opened gives status 1 and not 2.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Cannot open file /nonexistent/a.vxf: it does not exist\n");
}

// Paths go out as the file system spells them (UTF-8), in the output and in error texts, and
// an argument outside ASCII opens the file it names.
TEST(Cli, PathsArePrintedAsTheFileSystemSpellsThem) {
  test::TempDir dir;
  // A u8 literal makes the path from UTF-8 whatever the locale or code page of the test run is.
  const fs::path folder = dir.path() / fs::path(u8"Müller");
  const fs::path data = folder / "Data";
  // Only the parent is made here. The copy below makes the Data folder itself; if that existed
  // already, the files would still land in it, but a missing parent would make the copy fail.
  fs::create_directories(folder);
  fs::copy(fs::path(VEXMORA_DATA_DIR) / "Data", data, fs::copy_options::recursive);
  const auto check = Cli("check --data " + test::Quoted(PathText(data)));
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out, PathText(data) + ": no problems\n");

  // Cyrillic besides the ü above: a one-byte Western code page can still hold an ü, but not these
  // letters.
  const fs::path sound = folder / fs::path(u8"Звук.vxf");
  fs::copy_file(data / "init.vxf", sound);
  const auto loaded = Cli("messages " + test::Quoted(PathText(sound)) + " --data " + test::Quoted(PathText(data)));
  EXPECT_EQ(loaded.status, 0) << loaded.err;
  EXPECT_EQ(loaded.err, "");

  // The file is not created, so that the path also goes through an error text and not only through
  // the argument and the output.
  const fs::path missing = folder / fs::path(u8"Пропал.vxf");
  const auto load = Cli("messages " + test::Quoted(PathText(missing)) + " --data " + test::Quoted(PathText(data)));
  EXPECT_EQ(load.status, 1);
  EXPECT_EQ(load.err, "Cannot open file " + PathText(missing) + ": it does not exist\n");
}

// A capture table holding rows 21 and 26 with each other's addresses, as a capture of an
// instrument that has them so would: apply writes both, keeps the old table under a dated name
// and leaves every other cell alone; a capture that gives two rows one address is refused by
// the data check and changes nothing.
TEST(Cli, ApplyWritesACapturesAddressesOnlyWhenTheResultPassesTheCheck) {
  DataCopy copy;
  Table Datagrid = NewDefinitionTable();
  LoadTableFile(Datagrid, copy.data / "Data2.dat");
  // Each pair is a row and the row whose address it gets: {21, 26} writes row 21's number, name,
  // type and range with row 26's address. Each call writes the same capture.sdt again, so a table
  // has to be used before the next one is made.
  auto capture = [&](const std::vector<std::pair<int, int>>& rowsWithAddressOf) {
    Table SyxGrid = NewCaptureTable();
    for (auto [row, from] : rowsWithAddressOf) {
      // The count before growing is the index of the row about to be added. The header is row 0,
      // so the first captured row becomes row 1.
      const int c = SyxGrid.RowCount();
      SyxGrid.SetRowCount(c + 1);
      for (int col : {DefCol::Nr, DefCol::Name, DefCol::Type, DefCol::High, DefCol::Low})
        SyxGrid.SetCell(col, c, Datagrid.Cell(col, row));
      SyxGrid.SetCell(DefCol::Address1, c, Datagrid.Cell(DefCol::Address1, from));
      SyxGrid.SetCell(DefCol::Address2, c, Datagrid.Cell(DefCol::Address2, from));
    }
    const std::filesystem::path file = copy.dir / "capture.sdt";
    SaveTableFile(SyxGrid, file);
    return file;
  };
  const std::string before = test::ReadBytes(copy.data / "Data2.dat");

  // Only half of the swap: row 21 takes row 26's address while row 26 still has it, so two rows
  // would share one.
  const auto refused = Cli("apply " + capture({{21, 26}}).string() + " --data " + copy.data.string());
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find("the same address as row"), std::string::npos) << refused.out;
  EXPECT_EQ(test::ReadBytes(copy.data / "Data2.dat"), before);

  const auto applied = Cli("apply " + capture({{21, 26}, {26, 21}}).string() + " --data " + copy.data.string());
  EXPECT_EQ(applied.status, 0) << applied.out << applied.err;
  EXPECT_EQ(applied.out.rfind("2 addresses applied; the old table is kept as ", 0), 0u) << applied.out;
  Table after = NewDefinitionTable();
  LoadTableFile(after, copy.data / "Data2.dat");
  // Compares the whole table cell by cell with the one loaded before, so that a change anywhere
  // else is seen as well.
  for (int r = 1; r <= ParameterCount(Datagrid); ++r)
    for (int col = 0; col < Datagrid.ColCount(); ++col) {
      // Gives the row of the old table that a cell should now equal. In an address column row 21
      // reads from 26 and row 26 from 21; row 30 reads from 30, and so does a cell in another
      // column, such as the name of row 21.
      const int from = (col == DefCol::Address1 || col == DefCol::Address2) ? (r == 21 ? 26 : r == 26 ? 21 : r) : r;
      EXPECT_EQ(after.Cell(col, r), Datagrid.Cell(col, from)) << "row " << r << " column " << col;
    }
  // Counts the files whose name starts with "Data2 ". The space keeps Data2.dat itself out.
  // Exactly one also means that the refused apply before left no copy behind.
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(copy.data))
    if (entry.path().filename().string().rfind("Data2 ", 0) == 0) {
      ++kept;
      EXPECT_EQ(test::ReadBytes(entry.path()), before);
    }
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(Cli("check --data " + copy.data.string()).status, 0);
}

// While an editor holds the data folder, apply changes nothing and says who holds it; once the
// editor is gone, it applies.
TEST(Cli, ApplyIsRefusedWhileAnEditorHoldsTheDataFolder) {
  DataCopy copy;
  Table Datagrid = NewDefinitionTable();
  LoadTableFile(Datagrid, copy.data / "Data2.dat");
  Table SyxGrid = NewCaptureTable();
  // The header and two rows. Each tuple below holds the line in the capture, the row it describes
  // and the row whose address it gets.
  SyxGrid.SetRowCount(3);
  for (auto [c, row, from] : {std::tuple{1, 21, 26}, std::tuple{2, 26, 21}}) {
    for (int col : {DefCol::Nr, DefCol::Name, DefCol::Type, DefCol::High, DefCol::Low})
      SyxGrid.SetCell(col, c, Datagrid.Cell(col, row));
    SyxGrid.SetCell(DefCol::Address1, c, Datagrid.Cell(DefCol::Address1, from));
    SyxGrid.SetCell(DefCol::Address2, c, Datagrid.Cell(DefCol::Address2, from));
  }
  const fs::path capture = copy.dir / "capture.sdt";
  SaveTableFile(SyxGrid, capture);
  const std::string before = test::ReadBytes(copy.data / "Data2.dat");
  const std::string apply = "apply " + capture.string() + " --data ";
  {
    LockHolder holder;
    // Stands in for a running editor. The lock is taken on the folder that holds Data, and it
    // lasts as long as this variable, which ends with the block.
    const std::optional<DataFolderLock> editor = DataFolderLock::Take(copy.dir.path(), "Vexmora Editor", holder);
    ASSERT_TRUE(editor);
    // The first line of the lock file is the number of the process that holds it, here the test
    // itself. The refusal has to name that number.
    const std::string lockText = test::ReadBytes(copy.dir / kDataFolderLockName);
    const std::string pid = lockText.substr(0, lockText.find('\n'));
    for (const fs::path& data : {copy.data, copy.dir.path()}) {  // the tables' folder or the one holding it
      // Either way of naming the folder has to lead to the same lock; if one did not, a table
      // could be replaced under an open editor.
      const auto refused = Cli(apply + data.string());
      EXPECT_EQ(refused.status, 1);
      EXPECT_EQ(refused.out, "");
      EXPECT_EQ(refused.err, "The data folder " + copy.dir.path().string() + " is in use by Vexmora Editor (process " + pid +
                                 ").\nNothing was applied: close it first, or apply the table from its MIDI page "
                                 "(\"Apply To Definition Table\").\n");
      EXPECT_EQ(test::ReadBytes(copy.data / "Data2.dat"), before);
    }
  }
  // The same command as the one refused above, now after the end of the block has released the
  // lock.
  const auto applied = Cli(apply + copy.data.string());
  EXPECT_EQ(applied.status, 0) << applied.out << applied.err;
  EXPECT_NE(test::ReadBytes(copy.data / "Data2.dat"), before);
  EXPECT_FALSE(fs::exists(copy.dir / kDataFolderLockName)) << "apply leaves no lock behind";
}

// Field places in Byte, Bit and Bits go into Record.dat, checked with the rest: rows 21 and 26
// swapped are taken, the old layout kept; one row moved onto another's bits changes nothing.
TEST(Cli, ApplyMovesFieldPlacesIntoTheLayout) {
  DataCopy copy;
  Table LayoutGrid(LayoutCol::Count, 1);
  LoadTableFile(LayoutGrid, copy.data / "Record.dat");
  Table Datagrid = NewDefinitionTable();
  LoadTableFile(Datagrid, copy.data / "Data2.dat");
  // Record.dat numbers its own lines, so the line of a row has to be looked up by its Nr. column.
  // 0 means not found, and that is the header line: both rows used here have to be in the table.
  auto lineOf = [&](int row) {
    for (int l = 1; l <= LayoutGrid.LastRow(); ++l)
      if (LayoutGrid.Cell(LayoutCol::Nr, l) == std::to_string(row)) return l;
    return 0;
  };
  // The counterpart of a capture of addresses: number and name say which row is meant, and Byte,
  // Bit and Bits come from the place of the other row. The address cells are not filled in, so
  // only the layout is to change.
  auto capture = [&](const std::vector<std::pair<int, int>>& rowsWithPlaceOf) {
    Table SyxGrid = NewCaptureTable();
    for (auto [row, from] : rowsWithPlaceOf) {
      const int c = SyxGrid.RowCount();
      SyxGrid.SetRowCount(c + 1);
      for (int col : {DefCol::Nr, DefCol::Name}) SyxGrid.SetCell(col, c, Datagrid.Cell(col, row));
      SyxGrid.SetCell(CaptureCol::Byte, c, LayoutGrid.Cell(LayoutCol::Byte, lineOf(from)));
      SyxGrid.SetCell(CaptureCol::Bit, c, LayoutGrid.Cell(LayoutCol::Bit, lineOf(from)));
      SyxGrid.SetCell(CaptureCol::Bits, c, LayoutGrid.Cell(LayoutCol::Bits, lineOf(from)));
    }
    const std::filesystem::path file = copy.dir / "capture.sdt";
    SaveTableFile(SyxGrid, file);
    return file;
  };
  const std::string before = test::ReadBytes(copy.data / "Record.dat");

  // Row 21 is sent to the bits that row 26 still occupies, and a bit may belong to one field only.
  const auto refused = Cli("apply " + capture({{21, 26}}).string() + " --data " + copy.data.string());
  EXPECT_EQ(refused.status, 1) << refused.out;
  EXPECT_EQ(test::ReadBytes(copy.data / "Record.dat"), before);

  const auto applied = Cli("apply " + capture({{21, 26}, {26, 21}}).string() + " --data " + copy.data.string());
  EXPECT_EQ(applied.status, 0) << applied.out << applied.err;
  EXPECT_NE(applied.out.find("2 field places applied; the old layout is kept as "), std::string::npos) << applied.out;
  Table after(LayoutCol::Count, 1);
  LoadTableFile(after, copy.data / "Record.dat");
  // LayoutGrid was loaded before either apply, so it still has the old places. The line numbers
  // found in it are used for the new table too, since only cells change and no line moves.
  EXPECT_EQ(after.Cell(LayoutCol::Byte, lineOf(21)), LayoutGrid.Cell(LayoutCol::Byte, lineOf(26)));
  EXPECT_EQ(after.Cell(LayoutCol::Byte, lineOf(26)), LayoutGrid.Cell(LayoutCol::Byte, lineOf(21)));
  // Becomes true when at least one file with a name starting with "Record " holds the old bytes.
  // The space again keeps Record.dat out.
  bool kept = false;
  for (const auto& entry : std::filesystem::directory_iterator(copy.data))
    kept |= entry.path().filename().string().rfind("Record ", 0) == 0 && test::ReadBytes(entry.path()) == before;
  EXPECT_TRUE(kept);
  EXPECT_EQ(Cli("check --data " + copy.data.string()).status, 0);
}

// A capture table of rows 21 and 26 with each other's addresses, or with the addresses they have.
fs::path SwappedCapture(const DataCopy& copy, const std::string& name, bool swapped) {
  // Reads the table as it is at the time of the call. After a swap has been applied, a second
  // capture made with swapped set therefore describes the way back.
  Table Datagrid = NewDefinitionTable();
  LoadTableFile(Datagrid, copy.data / "Data2.dat");
  Table SyxGrid = NewCaptureTable();
  for (auto [row, from] : {std::pair{21, 26}, std::pair{26, 21}}) {
    const int c = SyxGrid.RowCount();
    SyxGrid.SetRowCount(c + 1);
    for (int col : {DefCol::Nr, DefCol::Name, DefCol::Type, DefCol::High, DefCol::Low})
      SyxGrid.SetCell(col, c, Datagrid.Cell(col, row));
    // With swapped off, a row gets the address it has already, and the capture asks for no change.
    for (int col : {DefCol::Address1, DefCol::Address2}) SyxGrid.SetCell(col, c, Datagrid.Cell(col, swapped ? from : row));
  }
  const fs::path file = copy.dir / name;
  SaveTableFile(SyxGrid, file);
  return file;
}

// Returns the contents of the copies and not their names, which carry a date. They are sorted
// because a directory is listed in no particular order; whoever compares has to sort the expected
// list too.
std::vector<std::string> KeptCopies(const fs::path& folder, const std::string& stem) {
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind(stem + " ", 0) == 0) kept.push_back(test::ReadBytes(entry.path()));
  std::sort(kept.begin(), kept.end());
  return kept;
}

// Two applies in a row, within a second or not, keep two copies: the table before each.
TEST(Cli, EveryApplyKeepsTheTableItReplacesUnderANameOfItsOwn) {
  DataCopy copy;
  const std::string original = test::ReadBytes(copy.data / "Data2.dat");
  const fs::path there = SwappedCapture(copy, "there.sdt", true);
  const auto first = Cli("apply " + there.string() + " --data " + copy.data.string());
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  // Kept because this state exists only between the two applies, and the second one has to save
  // exactly these bytes.
  const std::string swapped = test::ReadBytes(copy.data / "Data2.dat");
  // The capture of the table as it was: rows 21 and 26 go back.
  const fs::path back = SwappedCapture(copy, "back.sdt", true);
  const auto second = Cli("apply " + back.string() + " --data " + copy.data.string());
  ASSERT_EQ(second.status, 0) << second.out << second.err;
  EXPECT_NE(first.out, second.out);  // each names its own kept copy
  // Swapping the same two rows twice has to give the file back byte for byte, so loading and
  // saving may not alter anything on the way.
  EXPECT_EQ(test::ReadBytes(copy.data / "Data2.dat"), original);
  std::vector<std::string> expected = {original, swapped};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(KeptCopies(copy.data, "Data2"), expected);
}

TEST(Cli, ApplyOfAFileThatIsNoCaptureTableSaysWhyAndFails) {
  DataCopy copy;
  const std::string before = test::ReadBytes(copy.data / "Data2.dat");
  std::string binary(4096, '\0');
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i % 251);
  const std::pair<std::string, std::string> files[] = {
      {"", " is empty: a list file begins with its header"},
      {binary, " line 1: the byte 00h is not text"},
      {"hello\r\n", " line 1 column Nr.: the header must read \"Nr.\", not 'hello'"},
  };
  for (const auto& [bytes, error] : files) {
    const fs::path file = copy.dir / "capture.sdt";
    test::WriteBytes(file, bytes);
    const auto applied = Cli("apply " + file.string() + " --data " + copy.data.string());
    EXPECT_EQ(applied.status, 1) << applied.out;
    EXPECT_EQ(applied.err, file.string() + error + "\n");
    EXPECT_EQ(applied.out, "");
    EXPECT_EQ(test::ReadBytes(copy.data / "Data2.dat"), before);
  }
}

#ifndef _WIN32
// An apply stopped between its two renames (here by ending the process there) has a new
// Data2.dat beside the old Record.dat; the next start, "check" among them, finishes it.
TEST(Cli, AnApplyStoppedBetweenItsTwoTablesIsFinishedByTheNextStart) {
  DataCopy copy;
  Table Datagrid = NewDefinitionTable(), LayoutGrid(LayoutCol::Count, 1);
  LoadTableFile(Datagrid, copy.data / "Data2.dat");
  LoadTableFile(LayoutGrid, copy.data / "Record.dat");
  // Swaps rows 21 and 26 in memory only. The files in the folder stay as they are until the child
  // process replaces them.
  for (int col : {DefCol::Address1, DefCol::Address2}) {
    const std::string a = Datagrid.Cell(col, 21);
    Datagrid.SetCell(col, 21, Datagrid.Cell(col, 26));
    Datagrid.SetCell(col, 26, a);
  }
  int l21 = 0, l26 = 0;
  for (int l = 1; l <= LayoutGrid.LastRow(); ++l) {
    if (LayoutGrid.Cell(LayoutCol::Nr, l) == "21") l21 = l;
    if (LayoutGrid.Cell(LayoutCol::Nr, l) == "26") l26 = l;
  }
  // With either line at 0, the swap below would move the titles of the header instead of a field's
  // place.
  ASSERT_TRUE(l21 > 0 && l26 > 0);
  for (int col : {LayoutCol::Byte, LayoutCol::Bit, LayoutCol::Bits}) {
    const std::string a = LayoutGrid.Cell(col, l21);
    LayoutGrid.SetCell(col, l21, LayoutGrid.Cell(col, l26));
    LayoutGrid.SetCell(col, l26, a);
  }
  // The order counts: Data2.dat is renamed first, so a stop after one rename leaves the new
  // Data2.dat beside the old Record.dat, which is the state the checks below expect.
  const std::vector<FileReplacement> step = {{copy.data / "Data2.dat", TableFileBytes(Datagrid)},
                                             {copy.data / "Record.dat", TableFileBytes(LayoutGrid)}};
  // A second process is needed so that the replacement can stop dead in the middle while the test
  // lives on to look at the folder.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ReplaceFilesTogether(step, [](int renamed) {
      // _exit ends the child at once, without exit handlers or a flush of output buffers copied
      // from the parent. Status 0 stands for a stop after the first rename; if the replacement
      // runs through to its end, the child leaves with 1.
      if (renamed == 1) ::_exit(0);
    });
    ::_exit(1);
  }
  int status = 0;
  // The folder may only be read once the child is gone.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Makes sure of the half-done state before "check" runs: the first file is new, the second is
  // not. Without it the test could pass with nothing left to finish.
  ASSERT_EQ(test::ReadBytes(copy.data / "Data2.dat"), step[0].bytes);
  ASSERT_NE(test::ReadBytes(copy.data / "Record.dat"), step[1].bytes);

  const auto check = Cli("check --data " + copy.data.string());
  // The message has to come first in the output, so the step is finished before the tables are
  // checked. Status 0 below then belongs to the finished pair of tables.
  EXPECT_EQ(check.out.rfind((copy.data / "Record.dat").string() + ": the apply that was stopped part-way is finished\n", 0),
            0u)
      << check.out;
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(test::ReadBytes(copy.data / "Data2.dat"), step[0].bytes);
  EXPECT_EQ(test::ReadBytes(copy.data / "Record.dat"), step[1].bytes);
}
#endif

}  // namespace
}  // namespace vexmora

namespace vexmora {
namespace {

// addresses export, diff and import: a file from a folder where two rows were learnt, diffed
// and imported into a fresh copy of the shipped folder (not while an editor holds it), and a
// refused file: exit status 0 for nothing that differs, 1 for a difference, 2 for a refusal.
TEST(Cli, AddressFilesExportDiffAndImport) {
  DataCopy learnt, fresh;
  test::LearnSwapped(learnt.data);
  // The file lies beside the Data folder and not in it, so the comparisons of the folder's bytes
  // below do not see it.
  const fs::path file = fresh.dir / "learnt.txt";
  // "-" in place of a file name sends the table to standard output; the test writes it to the file
  // itself.
  const auto printed = Cli("addresses export - --data " + learnt.data.string());
  ASSERT_EQ(printed.status, 0) << printed.err;
  EXPECT_TRUE(printed.out.starts_with("Vexmora address table\t1\t\r\nInstrument\tunknown\t\r\n"));
  test::WriteBytes(file, printed.out);

  // The bytes of the whole folder, so that a stray new file would be noticed as well as a changed
  // table.
  const auto before = test::FolderBytes(fresh.data);
  const auto diff = Cli("addresses diff " + file.string() + " --data " + fresh.data.string());
  EXPECT_EQ(diff.status, 1);
  EXPECT_TRUE(diff.out.starts_with("2 addresses and 2 record places differ from the tables in use: rows 21, 26.\n"))
      << diff.out;
  EXPECT_EQ(test::FolderBytes(fresh.data), before);
  {
    LockHolder holder;
    const std::optional<DataFolderLock> editor = DataFolderLock::Take(fresh.dir.path(), "Vexmora Editor", holder);
    ASSERT_TRUE(editor);
    const auto refused = Cli("addresses import " + file.string() + " --data " + fresh.data.string());
    // A folder held by an editor gives 1, while a file that is itself refused, further down, gives
    // 2.
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("Nothing was applied: close it first"), std::string::npos) << refused.err;
    EXPECT_EQ(test::FolderBytes(fresh.data), before);
  }
  const auto imported = Cli("addresses import " + file.string() + " --data " + fresh.data.string());
  EXPECT_EQ(imported.status, 0) << imported.err;
  // The import first prints the same report as "diff" did, and after it what it applied. The text
  // of the earlier run is therefore compared as a prefix.
  EXPECT_TRUE(imported.out.starts_with(diff.out)) << imported.out;
  EXPECT_NE(imported.out.find("2 addresses applied; the old table is kept as " + (fresh.data / "Data2 ").string()),
            std::string::npos)
      << imported.out;
  EXPECT_NE(imported.out.find("2 record places applied; the old layout is kept as "), std::string::npos);
  // Both folders began as the same shipped data, so after the import the table has to match the
  // learnt one byte for byte.
  EXPECT_EQ(test::ReadBytes(fresh.data / "Data2.dat"), test::ReadBytes(learnt.data / "Data2.dat"));
  EXPECT_FALSE(fs::exists(fresh.dir / kDataFolderLockName));
  // The same file again: with nothing left to change, "diff" gives status 0.
  const auto same = Cli("addresses diff " + file.string() + " --data " + fresh.data.string());
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.out, "Nothing differs from the tables in use.\n");

  // One row given twice: refused with the file, the line and why; nothing written.
  const size_t first = printed.out.find("\r\n3\t") + 2;
  test::WriteBytes(file, printed.out + printed.out.substr(first, printed.out.find("\r\n", first) + 2 - first));
  // Taken anew, because the import has changed the folder since the first snapshot.
  const auto after = test::FolderBytes(fresh.data);
  const auto refused = Cli("addresses import " + file.string() + " --data " + fresh.data.string());
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, file.string() +
                             " line 373: \"Edit - Basic, Program - Basic: Oscillator Mode\" is given twice, on line 6 "
                             "and here\nNothing was changed.\n");
  EXPECT_EQ(test::FolderBytes(fresh.data), after);
}

}  // namespace
}  // namespace vexmora
