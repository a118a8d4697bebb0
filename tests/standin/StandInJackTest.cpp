// `vexmora-cli instrument` as a program on the test run's JACK server: a client of the test
// plays the editor's part through the stand-in's ports.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "InstrumentClient.h"
#include "JackQuery.h"
#include "ParamChange.h"
#include "ParameterTables.h"
#include "ProgramDump.h"
#include "RecordLayout.h"
#include "RecordingSender.h"
#include "PortsListing.h"
#include "RunCommand.h"
#include "StandIn.h"
#include "StandInProcess.h"
#include "SysExBytes.h"
#include "ValueCodes.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Bytes = std::vector<unsigned char>;
// How long a test waits for what must come: long, since a loaded machine may starve the server.
constexpr std::chrono::milliseconds kEventWait = 20s;
using test::InstrumentClient;
using test::PortThere;
using test::StandInProcess;
using test::WaitForConnections;

const fs::path kData = fs::path(VEXMORA_DATA_DIR) / "Data";

// The shipped tables the stand-in plays by, read as the test's own.
const StandInSetup& Shipped() {
  // Loaded on the first call and kept for the rest of the run, so the tests share one copy. A test
  // that needs an altered record works on a copy of its own.
  static const StandInSetup setup = LoadStandInSetup(kData, std::nullopt, std::nullopt);
  return setup;
}

// Gives the first row with that name, counted from 1, or -1 if none has it.
int RowNamed(const std::string& name) {
  const Table& Datagrid = Shipped().Datagrid;
  for (int r = 1; r <= ParameterCount(Datagrid); ++r)
    if (Datagrid.Cell(DefCol::Name, r) == name) return r;
  return -1;
}

// The parameter change the editor sends for a row and a value.
Bytes Change(int row, int32_t value, int channel = kFirstChannel) {
  // The message comes from the program's own sender, caught by a recorder, so the tests use the
  // same encoding as the editor. The row's type picks the option or the scalar code, and at(0)
  // throws if nothing was sent.
  const Table& Datagrid = Shipped().Datagrid;
  test::RecordingSender out;
  SendParamChange(Datagrid, row, IsOptionRow(Datagrid, row) ? EncodeOption(value) : EncodeScalar(value), channel, out);
  return out.messages.at(0);
}

Bytes Answer(InstrumentAnswer answer, int channel = kFirstChannel) { return BuildAnswer(answer, channel); }

std::string Hex(const Bytes& bytes) {
  std::string text;
  for (unsigned char b : bytes) {
    // Two digits, a blank and the terminating NUL fill the four characters. The blank after the
    // last byte stays, and the log lines compared with this text have it too.
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X ", b);
    text += hex;
  }
  return text;
}

// The stand-in and the test's client on its ports.
struct Session {
  StandInProcess standIn;
  std::optional<InstrumentClient> client;

  explicit Session(const std::vector<std::string>& options = {}) : standIn(options) {
    if (standIn.Ready()) client.emplace("Stand-in Test", standIn.Client());
  }
  bool Ready() const { return standIn.Ready() && client && client->Connected(); }

  // The first message that arrives after `message` was sent.
  std::optional<Bytes> Reply(const Bytes& message, std::chrono::milliseconds limit = kEventWait) {
    // The mark is taken before sending, so an answer that arrives at once counts and older
    // messages do not.
    const size_t mark = client->Count();
    client->Send(message);
    auto got = client->WaitFor([](const Bytes&) { return true; }, limit, mark);
    if (!got) return std::nullopt;
    return got->bytes;
  }
  // Empty if no reply came or if the reply does not parse as a dump on this channel. It takes the
  // first message after the request for the dump, so answers to earlier messages must have arrived
  // before the call.
  std::optional<ProgramRecord> Dump(int channel = kFirstChannel) {
    const std::optional<Bytes> reply = Reply(BuildProgramDumpRequest(channel));
    if (!reply) return std::nullopt;
    return ParseProgramDump(reply->data(), reply->size(), channel);
  }
  // Sends `message` and gives the stand-in time to answer, which it must not.
  bool NothingAnswers(const Bytes& message) {
    const size_t received = standIn.ReceivedCount();
    const size_t mark = client->Count();
    client->Send(message);
    if (!standIn.WaitForReceived(received + 1, kEventWait)) return false;
    std::this_thread::sleep_for(300ms);
    return client->Count() == mark;
  }
};

// A macro, since ASSERT_TRUE returns from the function it stands in; in a helper function it would
// leave only the helper, and the test would go on without a client.
#define ASSERT_READY(session) \
  ASSERT_TRUE((session).Ready()) << (session).standIn.ReadyLine() << (session).standIn.Process().Errors()

TEST(StandInJack, SaysFirstWhereItIsAndEndsOnQuit) {
  Session s;
  ASSERT_READY(s);
  EXPECT_EQ(s.standIn.ReadyLine(), "Triton stand-in on JACK: " + s.standIn.Client() + ":MIDI In, " +
                                       s.standIn.Client() + ":MIDI Out, channel 1");
  s.standIn.Type("quit");
  EXPECT_TRUE(s.standIn.Process().Wait(kEventWait));
  EXPECT_EQ(s.standIn.Process().ExitStatus(), 0);
}

TEST(StandInJack, TheEndOfInputIsNotTheEndButSigtermAndSigintAre) {
  for (int signal : {SIGTERM, SIGINT}) {
    Session s;
    ASSERT_READY(s);
    s.standIn.Process().CloseInput();
    EXPECT_EQ(s.Reply(Change(RowNamed("Hold"), 1)), Answer(InstrumentAnswer::Completed));
    s.standIn.Process().Signal(signal);
    EXPECT_TRUE(s.standIn.Process().Wait(kEventWait)) << signal;
    EXPECT_EQ(s.standIn.Process().ExitStatus(), 0) << signal;
  }
}

// Each change lands in its field of the record and nowhere else.
TEST(StandInJack, ParameterChangesAreAppliedToTheRecordTheDumpCarries) {
  struct Case {
    const char* name;
    int32_t value;
  };
  const Case cases[] = {
      {"Oscillator Mode", 2},  // two bits at the bottom of a shared byte
      {"Hold", 1},             // the top bit of that byte
      {"Transpose", -12},      // a signed byte
      {"Tune", -1200},         // a signed 16-bit word
      {"Scale Type", 26},      // a whole byte
  };
  Session s;
  ASSERT_READY(s);
  const std::optional<ProgramRecord> before = s.Dump();
  ASSERT_TRUE(before);
  EXPECT_EQ(*before, Shipped().initial);
  // Starts as a copy of the first dump and receives the same changes field by field, so the final
  // comparison of whole records also catches a change that spoiled its neighbour in a shared byte
  // or touched a byte elsewhere.
  ProgramRecord expected = *before;
  for (const Case& c : cases) {
    const int row = RowNamed(c.name);
    const RecordField* field = Shipped().layout.ForRow(row);
    ASSERT_TRUE(field && field->InRecord()) << c.name;
    EXPECT_EQ(s.Reply(Change(row, c.value)), Answer(InstrumentAnswer::Completed)) << c.name;
    WriteField(expected, *field, c.value);
  }
  const std::optional<ProgramRecord> after = s.Dump();
  ASSERT_TRUE(after);
  for (const Case& c : cases)
    EXPECT_EQ(ReadField(*after, *Shipped().layout.ForRow(RowNamed(c.name))), c.value) << c.name;
  EXPECT_EQ(*after, expected);
}

TEST(StandInJack, EachMessageGetsItsAnswer) {
  const Bytes good = Change(RowNamed("Hold"), 1);
  // The faulty changes are made by altering a good one: bytes 6 and 7 belong to the address, byte
  // 11 is the lower value byte, and 80h is too high for a data byte. Without byte 11 a change has
  // 12 bytes, not 13.
  Bytes unknownAddress = good;
  unknownAddress[6] = 0x7F;
  unknownAddress[7] = 0x7F;
  Bytes outOfRange = Change(RowNamed("Oscillator Mode"), 0);
  outOfRange[11] = 3;  // its High is 2
  Bytes tooShort = good;
  tooShort.erase(tooShort.begin() + 11);
  Bytes highDataByte = good;
  highDataByte[8] = 0x80;
  const Bytes unknownFunction = {0xF0, 0x42, 0x30, 0x50, 0x7A, 0xF7};
  struct Case {
    const char* what;
    Bytes message;
    InstrumentAnswer answer;
  };
  const Case cases[] = {
      {"a parameter change", good, InstrumentAnswer::Completed},
      {"an address it does not know", unknownAddress, InstrumentAnswer::LoadError},
      {"a value outside the range", outOfRange, InstrumentAnswer::LoadError},
      {"a change one byte short", tooShort, InstrumentAnswer::FormatError},
      {"a data byte of 80h", highDataByte, InstrumentAnswer::FormatError},
      {"an unknown function", unknownFunction, InstrumentAnswer::FormatError},
  };
  Session s;
  ASSERT_READY(s);
  for (const Case& c : cases) EXPECT_EQ(s.Reply(c.message), Answer(c.answer)) << c.what;
}

TEST(StandInJack, AnswersOnItsChannelAndLogsWhatItIgnores) {
  Session s({"--channel", "5"});
  ASSERT_READY(s);
  EXPECT_NE(s.standIn.ReadyLine().find(", channel 5"), std::string::npos);
  const Bytes otherMaker = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
  EXPECT_TRUE(s.NothingAnswers(Change(RowNamed("Hold"), 1, 1)));
  EXPECT_TRUE(s.NothingAnswers(otherMaker));
  EXPECT_EQ(s.Reply(Change(RowNamed("Hold"), 1, 5)), Answer(InstrumentAnswer::Completed, 5));
  ASSERT_TRUE(s.standIn.WaitForReceived(3, kEventWait));
  const std::vector<std::string> lines = s.standIn.Process().Lines();
  EXPECT_EQ(lines[1].rfind("<- " + Hex(Change(RowNamed("Hold"), 1, 1)), 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("<- " + Hex(otherMaker), 0), 0u) << lines[2];
}

TEST(StandInJack, ItLogsTheNotesThatReachItsPortAndAnswersNone) {
  Session s;
  ASSERT_READY(s);
  const size_t mark = s.client->Count();
  // 3Ch is note 60 and 64h is velocity 100; controller 7Bh is 123, All Notes Off.
  for (const Bytes& note : {Bytes{0x90, 0x3C, 0x64}, Bytes{0x80, 0x3C, 0x40}, Bytes{0xB0, 0x7B, 0x00}})
    s.client->Send(note);
  ASSERT_TRUE(s.standIn.WaitForReceived(3, kEventWait));
  const std::vector<std::string> lines = s.standIn.Process().Lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "<- 90 3C 64  Note On C4 (60) velocity 100, channel 1");
  EXPECT_EQ(lines[2], "<- 80 3C 40  Note Off C4 (60), channel 1");
  EXPECT_EQ(lines[3], "<- B0 7B 00  All Notes Off, channel 1");
  EXPECT_EQ(s.client->Count(), mark);
}

TEST(StandInJack, AnswersTheDeviceInquiryWithItsVersion) {
  Session s({"--channel", "5", "--version", "2.10"});
  ASSERT_READY(s);
  const Bytes reply = BuildInquiryReply({5, {2, 10, 0, 0}});
  EXPECT_EQ(s.Reply(BuildDeviceInquiry()), reply);
  EXPECT_EQ(s.Reply(BuildDeviceInquiry(4)), reply);
  EXPECT_TRUE(s.NothingAnswers(BuildDeviceInquiry(0)));
}

// The stand-in's entry in the device list, as `vexmora-cli ports` prints it.
int DeviceEntry(const std::string& client) {
  return test::EntryOfClient(test::RunCommand(std::string(VEXMORA_CLI) + " ports").out, client);
}

TEST(StandInJack, TheFrontPanelIsHeardByACaptureOfItsOwn) {
  Session s;
  ASSERT_READY(s);
  const int device = DeviceEntry(s.standIn.Client());
  ASSERT_GE(device, 0);
  test::ChildProcess capture({VEXMORA_CLI, "capture", "--device", std::to_string(device)});
  const std::string out = s.standIn.Client() + ":MIDI Out";
  // The capture has to be connected before anything is typed, or it could miss the first messages.
  ASSERT_EQ(WaitForConnections(out, 2, kEventWait), 2u) << "the test's client and the capture";

  const Bytes mode = Change(RowNamed("Oscillator Mode"), 1);
  const Bytes level = Change(21, 99);
  s.standIn.Type("set Oscillator Mode Double");
  s.standIn.Type("set 21 99");
  s.standIn.Type("program 5");
  // The dump is sent last, so once its line is there the two changes stand before it and it has
  // index 2.
  const auto dump = capture.WaitForLineStarting("Sysex (625): F0 42 30 50 40 00 ", kEventWait);
  ASSERT_TRUE(dump) << capture.Errors();
  const std::vector<std::string> heard = capture.Lines();
  ASSERT_EQ(*dump, 2u);
  EXPECT_EQ(heard[0], "Sysex (13): " + Hex(mode));
  EXPECT_EQ(heard[1], "Sysex (13): " + Hex(level));

  // The program the stand-in changed to is its edit buffer now, as its dump says.
  const auto sent = s.client->WaitFor([](const Bytes& b) { return b.size() == kProgramDumpLength; }, kEventWait);
  ASSERT_TRUE(sent);
  const std::optional<ProgramRecord> program5 = ParseProgramDump(sent->bytes.data(), sent->bytes.size(), 1);
  ASSERT_TRUE(program5);
  EXPECT_NE(*program5, Shipped().initial);
  EXPECT_EQ(s.Dump(), program5);
  capture.Signal(SIGINT);
  EXPECT_TRUE(capture.Wait(kEventWait));
}

TEST(StandInJack, AnAnswerDelayHoldsEveryAnswerBack) {
  Session s({"--answer-delay", "300"});
  ASSERT_READY(s);
  for (const Bytes& message : {Change(RowNamed("Hold"), 1), BuildProgramDumpRequest(1)}) {
    const size_t mark = s.client->Count();
    const auto sent = s.client->Send(message);
    const auto got = s.client->WaitFor([](const Bytes&) { return true; }, 5s, mark);
    ASSERT_TRUE(got);
    // Just a lower bound is checked, since a loaded machine can make the answer later still.
    EXPECT_GE(got->at - sent, 300ms) << Hex(message);
  }
}

// Faults that leave some messages unanswered: which of the changes sent get an answer.
TEST(StandInJack, FaultsAnswerOnlyWhatTheySay) {
  struct Case {
    std::vector<std::string> options;
    size_t sent;
    size_t answered;
  };
  // Dropping every second of four messages loses the second and the fourth, which leaves two
  // answers.
  const Case cases[] = {
      {{"--no-answers"}, 3, 0},
      {{"--answer-first", "2"}, 4, 2},
      {{"--drop-every", "2"}, 4, 2},
  };
  for (const Case& c : cases) {
    Session s(c.options);
    ASSERT_READY(s);
    for (size_t i = 0; i < c.sent; ++i) s.client->Send(Change(RowNamed("Scale Type"), static_cast<int32_t>(i)));
    // Dropped and unanswered messages count as received too, so this wait ends under each of the
    // faults.
    ASSERT_TRUE(s.standIn.WaitForReceived(c.sent, kEventWait)) << c.options[0];
    std::this_thread::sleep_for(300ms);
    const auto got = s.client->Received();
    EXPECT_EQ(got.size(), c.answered) << c.options[0];
    for (const auto& a : got) EXPECT_EQ(a.bytes, Answer(InstrumentAnswer::Completed)) << c.options[0];
  }
}

// A message lost on the cable is neither answered nor applied.
TEST(StandInJack, ADroppedMessageIsNotApplied) {
  Session s({"--drop-every", "3"});
  ASSERT_READY(s);
  const int rows[] = {RowNamed("Scale Type"), RowNamed("Scale Key"), RowNamed("Category")};
  EXPECT_EQ(s.Reply(Change(rows[0], 3)), Answer(InstrumentAnswer::Completed));
  EXPECT_EQ(s.Reply(Change(rows[1], 4)), Answer(InstrumentAnswer::Completed));
  // The change to Category is the third message and is lost; the dump request after it is the
  // fourth, so it gets through.
  EXPECT_TRUE(s.NothingAnswers(Change(rows[2], 5)));
  const std::optional<ProgramRecord> dump = s.Dump();
  ASSERT_TRUE(dump);
  const RecordLayout& layout = Shipped().layout;
  EXPECT_EQ(ReadField(*dump, *layout.ForRow(rows[0])), 3);
  EXPECT_EQ(ReadField(*dump, *layout.ForRow(rows[1])), 4);
  EXPECT_EQ(ReadField(*dump, *layout.ForRow(rows[2])), ReadField(Shipped().initial, *layout.ForRow(rows[2])));
}

TEST(StandInJack, GoneAfterNMessagesItsPortsAreGoneAndItEnds) {
  Session s({"--gone-after", "3"});
  ASSERT_READY(s);
  const std::string in = s.standIn.Client() + ":MIDI In";
  // The port has to be seen first, or its absence at the end would prove nothing.
  EXPECT_TRUE(PortThere(in));
  for (int i = 0; i < 3; ++i) s.client->Send(Change(RowNamed("Scale Type"), i));
  EXPECT_TRUE(s.standIn.Process().Wait(kEventWait));
  EXPECT_EQ(s.standIn.Process().ExitStatus(), 0);
  EXPECT_FALSE(PortThere(in));
  EXPECT_FALSE(PortThere(s.standIn.Client() + ":MIDI Out"));
  EXPECT_EQ(s.standIn.ReceivedCount(), 3u);
  // The last message was still answered before the ports closed.
  EXPECT_EQ(s.client->Count(), 3u);
}

}  // namespace
}  // namespace vexmora
