// The stand-in instrument on the shipped data: what it does with each message it receives,
// its front panel, its programs and its faults.
#include <gtest/gtest.h>

#include <functional>

#include "ParameterTables.h"
#include "ProgramDump.h"
#include "StandIn.h"
#include "SysExBytes.h"
#include "TableFile.h"
#include "TempDir.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using std::chrono::milliseconds;

const StandInSetup& Shipped() {
  static const StandInSetup setup = LoadStandInSetup(fs::path(VEXMORA_DATA_DIR) / "Data", std::nullopt, std::nullopt);
  return setup;
}

// F0 42 3g 50 41 03 [ID] [SUB] [value] F7 on channel 1 unless g says otherwise.
Bytes Change(uint8_t id1, uint8_t id2, uint8_t sub1, uint8_t sub2, uint8_t v1, uint8_t v2, uint8_t g = 0x30) {
  // The value travels as two 7-bit halves, high half first, with negatives in 14-bit two's
  // complement. 03 28 is 3 * 128 + 40 = 424; 7F 7B is 16379, which less 16384 is -5. The low digit
  // of g is the channel less one, so 0x32 is channel 3.
  return {0xF0, 0x42, g, 0x50, 0x41, 0x03, id1, id2, sub1, sub2, v1, v2, 0xF7};
}

Reaction Receive(StandIn& standIn, const Bytes& message) { return standIn.Receive(message.data(), message.size()); }

// The record the stand-in dumps when asked.
ProgramRecord Dumped(StandIn& standIn, int channel = 1) {
  const Reaction reaction = Receive(standIn, BuildProgramDumpRequest(channel));
  EXPECT_EQ(reaction.send.size(), 1u);
  // The EXPECT above does not stop the function, and ASSERT cannot be used where a value is
  // returned, so this return keeps front() off an empty list.
  if (reaction.send.empty()) return {};
  const Bytes& dump = reaction.send.front().bytes;
  const std::optional<ProgramRecord> record = ParseProgramDump(dump.data(), dump.size(), channel);
  EXPECT_TRUE(record);
  return record.value_or(ProgramRecord{});
}

// The three answers as sent on channel 1; a test on another channel has to spell out its own third
// byte.
const Bytes kCompleted = {0xF0, 0x42, 0x30, 0x50, 0x23, 0xF7};
const Bytes kLoadError = {0xF0, 0x42, 0x30, 0x50, 0x24, 0xF7};
const Bytes kFormatError = {0xF0, 0x42, 0x30, 0x50, 0x26, 0xF7};

// Row 21 is High Level (0169, byte 233, 0...127).
TEST(StandIn, AParameterChangeIsAppliedToTheRecordAndAnswered) {
  struct Case {
    const char* name;
    Bytes message;
    int row;
    int32_t value;
    std::function<void(ProgramRecord&)> expect;  // the change to the init sound's record
  };
  const std::vector<Case> cases = {
      {"a whole byte", Change(0x01, 0x69, 0, 0, 0x00, 0x40), 21, 64, [](ProgramRecord& r) { r[233] = 0x40; }},
      {"a signed byte", Change(0x02, 0x07, 0, 0, 0x7F, 0x7B), 29, -5, [](ProgramRecord& r) { r[263] = 0xFB; }},
      {"the 16-bit tune", Change(0x02, 0x08, 0, 0, 0x76, 0x50), 30, -1200,
       [](ProgramRecord& r) {
         // In the record the tune is plain 16-bit two's complement, high byte first: -1200 is
         // FB50. In the message the same value is split into 7-bit halves, 76 50.
         r[264] = 0xFB;
         r[265] = 0x50;
       }},
      {"a packed bit", Change(0x01, 0x4C, 0, 0x07, 0, 0x01), 8, 1, [](ProgramRecord& r) { r[204] |= 0x80; }},
      {"the 12-bit multisample", Change(0x01, 0x66, 0, 0, 0x03, 0x28), 18, 424,
       [](ProgramRecord& r) {
         // 424 is 1A8 in hex: the 1 goes into the low half of byte 230 and A8 fills byte 231. The
         // mask keeps the upper four bits of byte 230, which this parameter must not touch.
         r[230] = static_cast<uint8_t>((r[230] & 0xF0) | 0x01);
         r[231] = 0xA8;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandIn standIn(Shipped(), {});
    const Reaction reaction = Receive(standIn, c.message);
    ASSERT_EQ(reaction.send.size(), 1u);
    EXPECT_EQ(reaction.send[0].bytes, kCompleted);
    EXPECT_EQ(reaction.send[0].delay, milliseconds(0));
    EXPECT_EQ(standIn.Value(c.row), c.value);
    // The expected record is the initial one with the case's change alone, and the whole record is
    // compared, so a write that strays into a neighbouring byte or bit fails too.
    ProgramRecord expected = Shipped().initial;
    c.expect(expected);
    EXPECT_EQ(Dumped(standIn), expected);
  }
}

TEST(StandIn, EachMessageItCannotTakeIsAnsweredAsTheInstrumentDoesOrIgnored) {
  struct Case {
    const char* name;
    Bytes message;
    Bytes answer;  // empty: ignored
  };
  Bytes twelve = Change(0x01, 0x69, 0, 0, 0, 0x40);
  // Index 11 is the low value byte. Taking it out, or putting a 00 in front of it below, leaves F0
  // and F7 in place, so the length alone makes the message wrong.
  twelve.erase(twelve.begin() + 11);
  Bytes fourteen = Change(0x01, 0x69, 0, 0, 0, 0x40);
  fourteen.insert(fourteen.begin() + 11, 0x00);
  // A well-formed message with an unknown address, mode or value out of range gets the load error:
  // 01 00 is 128, above 127, and 7F 73 is -13. A wrong shape gets the format error. Messages for
  // another channel, maker or instrument, and notes, get no answer.
  const std::vector<Case> cases = {
      {"an unknown SUB ID", Change(0x01, 0x69, 0, 0x01, 0, 0x40), kLoadError},
      {"an unknown ID", Change(0x7F, 0x00, 0, 0, 0, 0x40), kLoadError},
      {"a value above High", Change(0x01, 0x69, 0, 0, 0x01, 0x00), kLoadError},
      {"an option beyond the list", Change(0x01, 0x4C, 0, 0, 0, 0x03), kLoadError},
      {"a value below Low", Change(0x02, 0x07, 0, 0, 0x7F, 0x73), kLoadError},
      {"the Global mode", {0xF0, 0x42, 0x30, 0x50, 0x41, 0x07, 0x01, 0x69, 0, 0, 0, 0x40, 0xF7}, kLoadError},
      {"twelve bytes", twelve, kFormatError},
      {"fourteen bytes", fourteen, kFormatError},
      {"a status byte inside", Change(0x01, 0x69, 0, 0, 0, 0x80), kFormatError},
      {"an unknown function", {0xF0, 0x42, 0x30, 0x50, 0x4C, 0x02, 0xF7}, kFormatError},
      {"no function", {0xF0, 0x42, 0x30, 0x50, 0xF7}, kFormatError},
      {"a dump request too long", {0xF0, 0x42, 0x30, 0x50, 0x10, 0x00, 0x00, 0xF7}, kFormatError},
      {"no end", {0xF0, 0x42, 0x30, 0x50, 0x10, 0x00, 0x00}, kFormatError},
      {"another channel", Change(0x01, 0x69, 0, 0, 0, 0x40, 0x31), {}},
      {"another maker", {0xF0, 0x43, 0x30, 0x50, 0x41, 0x03, 0x01, 0x69, 0, 0, 0, 0x40, 0xF7}, {}},
      {"another instrument of the maker", {0xF0, 0x42, 0x30, 0x51, 0x10, 0x00, 0xF7}, {}},
      {"an inquiry for channel 6", BuildDeviceInquiry(0x05), {}},
      {"a note", {0x90, 0x40, 0x7F}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandIn standIn(Shipped(), {});
    const Reaction reaction = Receive(standIn, c.message);
    ASSERT_EQ(reaction.send.size(), c.answer.empty() ? 0u : 1u);
    if (!c.answer.empty()) {
      EXPECT_EQ(reaction.send[0].bytes, c.answer);
    }
    // Ignored messages must be logged as well, and the ASSERT protects the access to log[0] that
    // follows.
    ASSERT_FALSE(reaction.log.empty());
    EXPECT_EQ(reaction.log[0].substr(0, 3), "<- ");
    EXPECT_EQ(standIn.EditBuffer(), Shipped().initial);
  }
}

TEST(StandIn, OnItsChannelItAnswersTheInquiryForEveryDeviceAndForItself) {
  StandInOptions options;
  // Channels count from 1 in the options and from 0 in the bytes, so channel 5 appears as 04 in
  // the inquiry reply and as 34 in the other messages.
  options.channel = 5;
  options.version = {2, 1, 0, 0};
  StandIn standIn(Shipped(), options);
  const Bytes reply = {0xF0, 0x7E, 0x04, 0x06, 0x02, 0x42, 0x50, 0x00, 0x05, 0x00, 0x02, 0x01, 0x00, 0x00, 0xF7};
  for (uint8_t nn : {0x7F, 0x04}) {
    const Reaction reaction = Receive(standIn, BuildDeviceInquiry(nn));
    ASSERT_EQ(reaction.send.size(), 1u) << int{nn};
    EXPECT_EQ(reaction.send[0].bytes, reply);
  }
  EXPECT_TRUE(Receive(standIn, BuildDeviceInquiry(0x00)).send.empty());
  // Change defaults to channel 1, so this must stay without an answer. The same change with 34 is
  // then answered and shows up in byte 233 of the dump.
  EXPECT_TRUE(Receive(standIn, Change(0x01, 0x69, 0, 0, 0, 0x40)).send.empty());
  const Reaction reaction = Receive(standIn, Change(0x01, 0x69, 0, 0, 0, 0x40, 0x34));
  ASSERT_EQ(reaction.send.size(), 1u);
  EXPECT_EQ(reaction.send[0].bytes, (Bytes{0xF0, 0x42, 0x34, 0x50, 0x23, 0xF7}));
  EXPECT_EQ(Dumped(standIn, 5)[233], 0x40);
}

// Drum Kit (row 4, 1000 0000) has no place in the record, nor the pitch intensities (row 73, 020B).
TEST(StandIn, AParameterOutsideTheRecordIsHeldAndAnsweredButNotDumped) {
  StandIn standIn(Shipped(), {});
  for (const Bytes& message : {Change(0x10, 0x00, 0, 0, 0, 0x0A), Change(0x02, 0x0B, 0, 0, 0x76, 0x50)}) {
    const Reaction reaction = Receive(standIn, message);
    ASSERT_EQ(reaction.send.size(), 1u);
    EXPECT_EQ(reaction.send[0].bytes, kCompleted);
  }
  EXPECT_EQ(standIn.Value(4), 10);
  EXPECT_EQ(standIn.Value(73), -1200);
  // Both values can be read back by row, yet the dump equals the initial record: they are kept
  // apart from it.
  EXPECT_EQ(Dumped(standIn), Shipped().initial);
  EXPECT_EQ(standIn.Value(2), std::nullopt);  // a heading
}

TEST(StandIn, AProgramDumpItReceivesBecomesTheEditBuffer) {
  ProgramRecord record = Shipped().initial;
  record[233] = 99;
  WriteProgramName(record, "Received");
  StandIn standIn(Shipped(), {});
  const Reaction reaction = Receive(standIn, BuildProgramDump(record, 1));
  ASSERT_EQ(reaction.send.size(), 1u);
  EXPECT_EQ(reaction.send[0].bytes, kCompleted);
  EXPECT_EQ(standIn.EditBuffer(), record);
  // The row's value has to follow the new record: byte 233 is High Level, so 99 there must be read
  // back from row 21.
  EXPECT_EQ(standIn.Value(21), 99);
}

// A cable pulled during a dump: every dump it sends, asked for or from the front panel, ends
// after so many bytes with its F7; the other answers stay whole.
TEST(StandIn, CutDumpsEndAfterTheirBytesAndTheOtherAnswersStayWhole) {
  StandInOptions options;
  options.faults.dumpBytes = 300;
  StandIn standIn(Shipped(), options);
  for (const Reaction& reaction : {Receive(standIn, BuildProgramDumpRequest(1)), standIn.FrontPanel("program 4")}) {
    ASSERT_EQ(reaction.send.size(), 1u);
    const Bytes& dump = reaction.send.front().bytes;
    ASSERT_EQ(dump.size(), 300u);
    EXPECT_EQ(dump.back(), 0xF7);
    // The F7 at the end makes the cut dump a complete message, but 300 bytes are fewer than the
    // 625 of a program dump, so the parser has to refuse it.
    EXPECT_FALSE(ParseProgramDump(dump.data(), dump.size(), 1));
  }
  const Reaction answer = Receive(standIn, Change(0x01, 0x69, 0, 0, 0, 99));
  ASSERT_EQ(answer.send.size(), 1u);
  EXPECT_EQ(answer.send.front().bytes, kCompleted);
}

// A faulty device's dumps: grown with 00 bytes before their F7.
TEST(StandIn, GrownDumpsHaveTheirBytes) {
  StandInOptions options;
  options.faults.dumpBytes = 1000000;
  StandIn standIn(Shipped(), options);
  const Bytes whole = BuildProgramDump(standIn.EditBuffer(), 1);
  const Reaction reaction = Receive(standIn, BuildProgramDumpRequest(1));
  ASSERT_EQ(reaction.send.size(), 1u);
  const Bytes& dump = reaction.send.front().bytes;
  ASSERT_EQ(dump.size(), 1000000u);
  // The whole dump without its F7 must open the grown one. The filler starts where that F7 stood,
  // so the byte at index whole.size(), 625, is filler already, and the F7 moves to the very end.
  EXPECT_TRUE(std::equal(whole.begin(), whole.end() - 1, dump.begin()));
  EXPECT_EQ(dump[whole.size()], 0x00);
  EXPECT_EQ(dump.back(), 0xF7);
}

// "send" puts out what another device on the cable would, byte for byte.
TEST(StandIn, TheFrontPanelsSendSendsTheBytesAsTyped) {
  struct Case {
    const char* command;
    Bytes message;
    size_t times;
  };
  // Spells out what F0 4*00 stands for: F0 and four 00 bytes. No F7 is added, since send passes on
  // unfinished messages as they are typed.
  Bytes long5(5, 0xF0);
  std::fill(long5.begin() + 1, long5.end(), 0x00);
  const std::vector<Case> cases = {
      {"send F0 43 10 4c 41 F7", {0xF0, 0x43, 0x10, 0x4C, 0x41, 0xF7}, 1},
      {"send F0 4*00", long5, 1},
      {"send F0 42 3F 50 23 F7 times 3", {0xF0, 0x42, 0x3F, 0x50, 0x23, 0xF7}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    StandIn standIn(Shipped(), {});
    const Reaction reaction = standIn.FrontPanel(c.command);
    ASSERT_EQ(reaction.send.size(), c.times);
    for (const Outgoing& out : reaction.send) EXPECT_EQ(out.bytes, c.message);
    // One command gives one log line, even when times 3 puts out three messages.
    ASSERT_EQ(reaction.log.size(), 1u);
    EXPECT_EQ(reaction.log[0].substr(0, 6), "-> F0 ");
  }
}

TEST(StandIn, TheFrontPanelsSetSendsTheParameterChangeOnItsChannel) {
  struct Case {
    const char* command;
    int row;
    int32_t value;
    Bytes message;
  };
  // A parameter is given by row number or by name, with case and extra spaces ignored. The value
  // may be a number or an option's name, which stands for its number: Double is 1 and +1 [4'] is
  // 3. Names and options may contain spaces themselves, as in Single Trigger / Legato On.
  const std::vector<Case> cases = {
      {"set 21 64", 21, 64, Change(0x01, 0x69, 0, 0, 0x00, 0x40, 0x32)},
      {"set 39 0", 39, 0, Change(0x03, 0x03, 0, 0, 0x00, 0x00, 0x32)},
      {"set Oscillator Mode Double", 3, 1, Change(0x01, 0x4C, 0, 0, 0x00, 0x01, 0x32)},
      {"set  oscillator mode   DRUMS ", 3, 2, Change(0x01, 0x4C, 0, 0, 0x00, 0x02, 0x32)},
      {"set 29 -5", 29, -5, Change(0x02, 0x07, 0, 0, 0x7F, 0x7B, 0x32)},
      {"set 28 +1 [4']", 28, 3, Change(0x02, 0x06, 0, 0, 0x00, 0x03, 0x32)},
      {"set Hold 1", 8, 1, Change(0x01, 0x4C, 0, 0x07, 0x00, 0x01, 0x32)},
      {"set Single Trigger / Legato On", 6, 1, Change(0x01, 0x4C, 0, 0x03, 0x00, 0x01, 0x32)},
      {"set OSC1 Bottom Velocity 100", 53, 100, Change(0x01, 0x70, 0, 0, 0x00, 0x64, 0x32)},
      {"set Drum Kit 63", 4, 63, Change(0x10, 0x00, 0, 0, 0x00, 0x3F, 0x32)},
  };
  StandInOptions options;
  options.channel = 3;
  options.faults.silent = true;  // the panel's messages are no answers
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    StandIn standIn(Shipped(), options);
    const Reaction reaction = standIn.FrontPanel(c.command);
    ASSERT_EQ(reaction.send.size(), 1u);
    EXPECT_EQ(reaction.send[0].bytes, c.message);
    EXPECT_EQ(reaction.send[0].delay, milliseconds(0));
    EXPECT_EQ(standIn.Value(c.row), c.value);
    ASSERT_EQ(reaction.log.size(), 1u);
    EXPECT_EQ(reaction.log[0].substr(0, 21), "-> F0 42 32 50 41 03 ");
  }
}

TEST(StandIn, TheFrontPanelRefusesWhatItCannotDoAndSendsNothing) {
  struct Case {
    const char* command;
    const char* log;
  };
  // High Level names two rows, so a name alone cannot decide. Row 2 is a heading and takes no
  // value. The last line asks for 1000000 filler bytes, which with F0 and F7 makes 1000002, just
  // over the limit.
  const Case cases[] = {
      {"set High Level 64", "front panel: \"High Level\" names rows 21 and 39: give the row's number instead"},
      {"set 21 128", "front panel: '128' is outside 0...127 of row 21 (High Level)"},
      {"set Oscillator Mode Quad", "front panel: 'Quad' names no option of row 3 (Oscillator Mode)"},
      {"set Scale Random up", "front panel: 'up' is not a valid integer value"},
      {"set Nothing 5", "front panel: set wants a parameter's name or number and a value, not 'Nothing 5'"},
      {"set 2 0", "front panel: set wants a parameter's name or number and a value, not '2 0'"},
      {"set Transpose", "front panel: set wants a parameter's name or number and a value, not 'Transpose'"},
      {"program 128", "front panel: program wants a number from 0 to 127, not '128'"},
      {"program five", "front panel: program wants a number from 0 to 127, not 'five'"},
      {"dance", "front panel: unknown command 'dance'; the commands are set, program, send, help and quit"},
      {"send", "front panel: send wants the bytes of a message, as F0 43 10 ... F7"},
      {"send F0 4 F7", "front panel: not a hex byte: '4'"},
      {"send F0 GG F7", "front panel: not a hex byte: 'GG'"},
      {"send F0 x*00 F7", "front panel: not a count of bytes: 'x*00'"},
      {"send F0 F7 times 0", "front panel: times wants a count from 1 to 100000 at the end of the line"},
      {"send F0 F7 times 2 F7", "front panel: times wants a count from 1 to 100000 at the end of the line"},
      {"send F0 1000000*00 F7", "front panel: send makes at most 1000000 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    StandIn standIn(Shipped(), {});
    const Reaction reaction = standIn.FrontPanel(c.command);
    EXPECT_TRUE(reaction.send.empty());
    // Compares the complete log, so a refusal must give this one line and nothing more.
    EXPECT_EQ(reaction.log, std::vector<std::string>{c.log});
    EXPECT_EQ(standIn.EditBuffer(), Shipped().initial);
  }
  StandIn standIn(Shipped(), {});
  EXPECT_TRUE(standIn.FrontPanel("quit").quit);
  EXPECT_FALSE(standIn.FrontPanel("help").log.empty());
  EXPECT_TRUE(standIn.FrontPanel("  ").log.empty());
}

TEST(StandIn, ProgramNSendsItsDumpMadeUpFromN) {
  auto programDump = [](int n) {
    StandIn standIn(Shipped(), {});
    const Reaction reaction = standIn.FrontPanel("program " + std::to_string(n));
    EXPECT_EQ(reaction.send.size(), 1u);
    return reaction.send.empty() ? Bytes{} : reaction.send[0].bytes;
  };
  EXPECT_EQ(programDump(0), BuildProgramDump(Shipped().initSound, 1));
  EXPECT_EQ(programDump(5), programDump(5));
  EXPECT_NE(programDump(5), programDump(6));

  StandIn standIn(Shipped(), {});
  // Sets High Level to 64 first, so that program 0 at the end has to undo a received change as
  // well as program 127.
  Receive(standIn, Change(0x01, 0x69, 0, 0, 0x00, 0x40));
  const Reaction reaction = standIn.FrontPanel("program 127");
  ASSERT_EQ(reaction.send.size(), 1u);
  const Bytes& dump = reaction.send[0].bytes;
  // An empty result from the parser compares unequal to a record, so this also fails if the dump
  // cannot be parsed.
  EXPECT_EQ(ParseProgramDump(dump.data(), dump.size(), 1), standIn.EditBuffer());
  EXPECT_EQ(ProgramName(standIn.EditBuffer()), "Program 127");
  const Table& Datagrid = Shipped().Datagrid;
  int changed = 0;
  for (int r = 1; r <= ParameterCount(Datagrid); ++r) {
    if (IsGroupRow(Datagrid, r)) continue;
    SCOPED_TRACE("row " + std::to_string(r));
    const std::optional<int32_t> value = standIn.Value(r);
    ASSERT_TRUE(value);
    EXPECT_GE(*value, std::stoi(Datagrid.Cell(DefCol::Low, r)));
    EXPECT_LE(*value, std::stoi(Datagrid.Cell(DefCol::High, r)));
    changed += *value != StandIn(Shipped(), {}).Value(r);
  }
  EXPECT_GT(changed, 100);
  standIn.FrontPanel("program 0");
  EXPECT_EQ(standIn.EditBuffer(), Shipped().initSound);
  EXPECT_EQ(standIn.Value(21), StandIn(Shipped(), {}).Value(21));
}

// Six messages in a row: parameter changes of High Level to 1, 2, 3 and 4, a dump request
// after the second and a device inquiry after the third.
TEST(StandIn, EachFaultActsOnTheMessagesItShould) {
  const std::vector<Bytes> messages = {Change(0x01, 0x69, 0, 0, 0, 1), Change(0x01, 0x69, 0, 0, 0, 2),
                                       BuildProgramDumpRequest(1),     Change(0x01, 0x69, 0, 0, 0, 3),
                                       BuildDeviceInquiry(),           Change(0x01, 0x69, 0, 0, 0, 4)};
  // Runs parallel to messages, entry for entry. A 0 marks the dump request and the inquiry, which
  // set no value, so 0 cannot be used as a test value here.
  const int32_t setTo[] = {1, 2, 0, 3, 0, 4};  // 0: no parameter change
  struct Case {
    const char* name;
    StandInFaults faults;
    std::string answered;  // per message: a answered, - not
    std::string applied;   // per parameter change: y applied, n not
    // An index from 0, unlike the fault's own goneAfter, which counts messages: gone after 4 is
    // reported with message 3. Both are 0 for gone at once, where the first message already gets
    // no answer. -1 means it never goes.
    int goneAfter = -1;    // the message whose reaction says it has gone
  };
  // Returns default faults with the one change made by the lambda passed in, so that each case
  // shows a single fault.
  auto faults = [](auto set) {
    StandInFaults f;
    set(f);
    return f;
  };
  // Dropping every 3rd loses messages 3 and 6, the dump request and the change to 4: aa-aa- and
  // yyyn. Silence and the limit on answers hold back answers only, so their changes are still
  // applied. Going away stops both.
  const std::vector<Case> cases = {
      {"none", {}, "aaaaaa", "yyyy"},
      {"answer delay", faults([](StandInFaults& f) { f.answerDelay = milliseconds(250); }), "aaaaaa", "yyyy"},
      {"no answers", faults([](StandInFaults& f) { f.silent = true; }), "------", "yyyy"},
      {"answers for the first 2", faults([](StandInFaults& f) { f.answerFirst = 2; }), "aa----", "yyyy"},
      {"every 3rd dropped", faults([](StandInFaults& f) { f.dropEvery = 3; }), "aa-aa-", "yyyn"},
      {"gone after 4", faults([](StandInFaults& f) { f.goneAfter = 4; }), "aaaa--", "yyyn", 3},
      {"gone at once", faults([](StandInFaults& f) { f.goneAfter = 0; }), "------", "nnnn", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandIn standIn(Shipped(), {1, {1, 5, 0, 0}, c.faults});
    // Starts from the init sound's value and moves only with applied changes, so after a dropped
    // message the old value is still expected.
    int32_t expected = *standIn.Value(21);
    size_t change = 0;
    for (size_t i = 0; i < messages.size(); ++i) {
      SCOPED_TRACE("message " + std::to_string(i));
      const Reaction reaction = Receive(standIn, messages[i]);
      ASSERT_EQ(reaction.send.size(), c.answered[i] == 'a' ? 1u : 0u);
      if (!reaction.send.empty()) {
        EXPECT_EQ(reaction.send[0].delay, c.faults.answerDelay);
      }
      EXPECT_EQ(reaction.goneAway, static_cast<int>(i) == c.goneAfter);
      if (c.goneAfter >= 0 && static_cast<int>(i) > c.goneAfter) {
        EXPECT_TRUE(reaction.log.empty());
      }
      // Must come before change++ below: applied has one letter per parameter change, so the other
      // messages may not use one up.
      if (setTo[i] == 0) continue;
      if (c.applied[change++] == 'y') expected = setTo[i];
      EXPECT_EQ(standIn.Value(21), expected);
    }
  }
}

// A copy of Data2.dat whose Parameter IDs lie 20h higher in their first byte.
TEST(StandIn, AnotherAddressTableAnswersItsOwnAddressesOnly) {
  test::TempDir dir;
  Table AddressGrid = Shipped().Datagrid;
  for (int r = 1; r <= ParameterCount(AddressGrid); ++r) {
    const std::string& id = AddressGrid.Cell(DefCol::Address1, r);
    if (IsGroupRow(AddressGrid, r)) continue;
    char moved[8];
    // Adds 2000h and writes four hex digits again, the form an address must have: 0169 becomes
    // 2169. Headings are skipped above and keep their cells.
    std::snprintf(moved, sizeof moved, "%04X", std::stoi(id, nullptr, 16) + 0x2000);
    AddressGrid.SetCell(DefCol::Address1, r, moved);
  }
  SaveTableFile(AddressGrid, dir / "Other.dat");
  StandIn standIn(LoadStandInSetup(fs::path(VEXMORA_DATA_DIR) / "Data", dir / "Other.dat", std::nullopt), {});
  // The other table replaces the shipped addresses and does not add to them, so 0169 is now
  // unknown and 2169 takes its place.
  Reaction reaction = Receive(standIn, Change(0x01, 0x69, 0, 0, 0, 0x40));
  ASSERT_EQ(reaction.send.size(), 1u);
  EXPECT_EQ(reaction.send[0].bytes, kLoadError);
  reaction = Receive(standIn, Change(0x21, 0x69, 0, 0, 0, 0x40));
  ASSERT_EQ(reaction.send.size(), 1u);
  EXPECT_EQ(reaction.send[0].bytes, kCompleted);
  EXPECT_EQ(standIn.Value(21), 64);
  // The place in the record goes with the row, not with the address: High Level is still byte 233.
  EXPECT_EQ(standIn.EditBuffer()[233], 0x40);
  // The table serves both directions, so the panel must send the moved address too.
  reaction = standIn.FrontPanel("set 21 5");
  ASSERT_EQ(reaction.send.size(), 1u);
  EXPECT_EQ(reaction.send[0].bytes, Change(0x21, 0x69, 0, 0, 0, 0x05));
}

TEST(StandIn, TheLogShowsEachMessageAndWhatItMeans) {
  StandIn standIn(Shipped(), {});
  // The received message is logged before the answer, and two spaces part the bytes from their
  // meaning.
  EXPECT_EQ(
      Receive(standIn, Change(0x01, 0x69, 0, 0, 0, 0x40)).log,
      (std::vector<std::string>{"<- F0 42 30 50 41 03 01 69 00 00 00 40 F7  parameter change: row 21 (High Level) = 64",
                                "-> F0 42 30 50 23 F7  Data Load Completed"}));
  // For a parameter with a list of options, the option's name follows the number.
  EXPECT_EQ(Receive(standIn, Change(0x01, 0x4C, 0, 0, 0, 0x01)).log[0],
            "<- F0 42 30 50 41 03 01 4C 00 00 00 01 F7  parameter change: row 3 (Oscillator Mode) = 1 (Double)");
  const std::vector<std::string> dump = Receive(standIn, BuildProgramDumpRequest(1)).log;
  ASSERT_EQ(dump.size(), 2u);
  EXPECT_EQ(dump[0], "<- F0 42 30 50 10 00 F7  current program dump request");
  // The name's first byte, "I", behind its top-bits byte.
  EXPECT_EQ(dump[1], "-> F0 42 30 50 40 00 00 49 ... F7 (625 bytes)  current program dump: \"Init Sound\"");
}

TEST(StandIn, ItLogsTheNotesItReceivesAndAnswersNone) {
  StandIn standIn(Shipped(), {});
  // The low digit of the first byte is the channel less one, so 9F is channel 16. A Note On with
  // velocity 0 counts as Note Off, by the MIDI rule. Of the two controller messages, 7B is
  // recognised as All Notes Off, while 07 is logged as ignored.
  const struct {
    Bytes note;
    const char* line;
  } cases[] = {
      {{0x90, 0x3C, 0x64}, "<- 90 3C 64  Note On C4 (60) velocity 100, channel 1"},
      {{0x80, 0x3C, 0x40}, "<- 80 3C 40  Note Off C4 (60), channel 1"},
      {{0x9F, 0x43, 0x00}, "<- 9F 43 00  Note Off G4 (67), channel 16"},
      {{0xB0, 0x7B, 0x00}, "<- B0 7B 00  All Notes Off, channel 1"},
      {{0xB0, 0x07, 0x64}, "<- B0 07 64  ignored: not System Exclusive"},
  };
  for (const auto& c : cases) {
    const Reaction reaction = Receive(standIn, c.note);
    EXPECT_EQ(reaction.log, std::vector<std::string>{c.line});
    EXPECT_TRUE(reaction.send.empty());
  }
  // Checked once after the whole series: none of the messages may have touched the edit buffer.
  EXPECT_EQ(standIn.EditBuffer(), Shipped().initial);
}

}  // namespace
}  // namespace vexmora
