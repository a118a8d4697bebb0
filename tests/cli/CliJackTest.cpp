// vexmora-cli's MIDI commands through the test run's JACK server, against the stand-in's
// ports in the test's process or `vexmora-cli instrument`.
#include <gtest/gtest.h>

#include <future>
#include <regex>
#include <sstream>

#include "DataCopy.h"
#include "DataFolderLock.h"
#include "FileIo.h"
#include "OneWayClient.h"
#include "ParameterTables.h"
#include "PortsListing.h"
#include "RowStatus.h"
#include "RunCommand.h"
#include "StandInPeer.h"
#include "StandInProcess.h"
#include "StartupFiles.h"
#include "TableFile.h"
#include "TempDir.h"

namespace vexmora {
namespace {

test::CommandResult Cli(const std::string& args) { return test::RunCommand(std::string(VEXMORA_CLI) + " " + args); }

// The entry of the peer (or of a client of another name) in the device list, as "ports" prints it.
int PeerEntry(const std::string& ports, const std::string& client = "Triton Peer") {
  return test::EntryOfClient(ports, client);
}

std::string Hex(const std::vector<unsigned char>& bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, i + 1 < bytes.size() ? "%02X " : "%02X", bytes[i]);
    text += hex;
  }
  return text;
}

TEST(CliJack, PortsListsThePeerPairedAsTheEditorPairsIt) {
  test::StandInPeer peer("Triton Peer");
  const auto result = Cli("ports");
  EXPECT_EQ(result.status, 0);
  const int entry = PeerEntry(result.out);
  ASSERT_GE(entry, 0) << result.out;
  const test::ListedDevice peerEntry = test::ParsePortsListing(result.out)[static_cast<size_t>(entry)];
  EXPECT_EQ(peerEntry.in, peer.OutPortName());
  EXPECT_EQ(peerEntry.out, peer.InPortName());
  EXPECT_EQ(result.out.find("Vexmora"), std::string::npos);
}

TEST(CliJack, SendDeliversTheSoundInOrderAndCountsTheAnswers) {
  test::StandInPeer peer("Triton Peer", true);
  const int device = PeerEntry(Cli("ports").out);
  ASSERT_GE(device, 0);
  const std::string sound = std::string(VEXMORA_DATA_DIR) + "/Data/init.vxf";
  const auto expected = Cli("messages " + sound + " --data " + VEXMORA_DATA_DIR);
  const auto result = Cli("send " + sound + " --device " + std::to_string(device) + " --data " + VEXMORA_DATA_DIR);
  EXPECT_EQ(result.status, 0) << result.err;
  std::vector<std::string> lines;
  std::istringstream in(expected.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const auto got = peer.Received();
  ASSERT_EQ(got.size(), lines.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(Hex(got[i]), lines[i]) << i;
  const std::string n = std::to_string(lines.size());
  EXPECT_EQ(result.out, "sent " + n + " of " + n + " messages, " + n + " acknowledged by the instrument\n");
}

// Clients with ports in one direction only, there before the instrument, shift no entry: send
// get and verify reach the stand-in, and its answers count.
TEST(CliJack, ClientsWithPortsInOneDirectionDoNotKeepTheCommandsFromTheInstrument) {
  test::OneWayClient synth("midisine", {"midi_in"});
  test::OneWayClient twoInputs("Two Inputs", {"in_1", "in_2"});
  test::StandInProcess standIn;
  ASSERT_TRUE(standIn.Ready()) << standIn.Process().Errors();
  const std::string ports = Cli("ports").out;
  const int device = PeerEntry(ports, standIn.Client());
  ASSERT_GE(device, 0) << ports;
  EXPECT_GE(PeerEntry(ports, "midisine"), 0) << ports;
  const std::string sound = std::string(VEXMORA_DATA_DIR) + "/Data/init.vxf";
  const auto sent = Cli("send " + sound + " --device " + std::to_string(device) + " --data " + VEXMORA_DATA_DIR);
  EXPECT_EQ(sent.status, 0) << sent.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_match(sent.out, m, std::regex("sent ([0-9]+) of ([0-9]+) messages, ([0-9]+) acknowledged by the instrument\n")))
      << sent.out;
  EXPECT_EQ(m[1], m[2]);
  EXPECT_EQ(m[1], m[3]);
  const auto got = Cli("get --device " + std::to_string(device) + " --data " + VEXMORA_DATA_DIR + " --seconds 20");
  EXPECT_EQ(got.status, 0) << got.err;
  EXPECT_EQ(got.out.rfind("***VexmoraFile***", 0), 0u);
  // The check reads every dump it asks for: each address is confirmed.
  test::DataCopy copy;  // the check keeps what it confirmed beside the tables
  const auto checked = Cli("verify --device " + std::to_string(device) + " --data " + copy.data.string());
  EXPECT_EQ(checked.status, 0) << checked.err;
  EXPECT_TRUE(std::regex_search(checked.out, m, std::regex("^([0-9]+) of ([0-9]+) confirmed; ")) && m[1] == m[2])
      << checked.out;
  // What it confirmed stays in the folder's status list, which the last line counts.
  Table Datagrid = NewDefinitionTable();
  LoadDefinitionTable(Datagrid, copy.data / "Data2.dat");
  const RowStatuses kept = ReadRowStatuses(DataFilesIn(copy.data));
  EXPECT_FALSE(kept.empty());
  for (const auto& [name, status] : kept) EXPECT_EQ(status.kind, RowStatusKind::Confirmed) << name;
  EXPECT_NE(checked.out.find("\nAddresses: " + RowStatusSummary(Datagrid, kept) + "\n"), std::string::npos)
      << checked.out;
  // Beside an editor on the folder, which would write its own list over it, the list stays.
  const std::string before = ReadWholeFile(copy.data / kRowStatusFile);
  LockHolder holder;
  const std::optional<DataFolderLock> editor = DataFolderLock::Take(LockedFolderOf(copy.data), "Vexmora Editor", holder);
  ASSERT_TRUE(editor);
  const auto beside = Cli("verify --device " + std::to_string(device) + " --data " + copy.data.string());
  EXPECT_NE(beside.err.find("What the check confirmed is not kept"), std::string::npos) << beside.err;
  EXPECT_EQ(ReadWholeFile(copy.data / kRowStatusFile), before);
}

// The stand-in on channel 4 takes what is sent on channel 4 and answers it there; what is sent
// on channel 1 it leaves alone.
TEST(CliJack, SendSpeaksOnTheChannelItIsGiven) {
  test::StandInProcess standIn({"--channel", "4"});
  ASSERT_TRUE(standIn.Ready()) << standIn.Process().Errors();
  const int device = PeerEntry(Cli("ports").out, standIn.Client());
  ASSERT_GE(device, 0);
  const std::string sound = std::string(VEXMORA_DATA_DIR) + "/Data/init.vxf";
  const std::string n = std::to_string(Cli("messages " + sound).out.size() / 39);
  const std::string send = "send " + sound + " --device " + std::to_string(device) + " --data " + VEXMORA_DATA_DIR;

  const auto onFour = Cli(send + " --channel 4");
  EXPECT_EQ(onFour.status, 0) << onFour.err;
  EXPECT_EQ(onFour.out, "sent " + n + " of " + n + " messages, " + n + " acknowledged by the instrument\n");
  EXPECT_TRUE(standIn.Process().WaitForLineStarting("<- F0 42 33 50 41 03", std::chrono::seconds(1)));

  const auto onOne = Cli(send);
  EXPECT_EQ(onOne.out, "sent " + n + " of " + n + " messages, 0 acknowledged by the instrument\n");
}

TEST(CliJack, SendOfASoundThatDoesNotFitSendsNothing) {
  test::StandInPeer peer("Triton Peer", true);
  const int device = PeerEntry(Cli("ports").out);
  ASSERT_GE(device, 0);
  test::TempDir dir;
  std::string text = test::ReadBytes(std::string(VEXMORA_DATA_DIR) + "/Data/init.vxf");
  const std::string mark = "***VexmoraFile***\r\n";
  ASSERT_EQ(text.compare(0, mark.size() + 3, mark + "0\r\n"), 0);
  text.replace(mark.size(), 1, "-1");  // Oscillator Mode, an option from 0 on
  test::WriteBytes(dir / "bad.vxf", text);
  const auto result = Cli("send " + test::Quoted((dir / "bad.vxf").string()) + " --device " + std::to_string(device) +
                          " --data " + VEXMORA_DATA_DIR);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, (dir / "bad.vxf").string() + ": Line 1 (Oscillator Mode): '-1' is outside 0...2\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(peer.Count(), 0u);
}

TEST(CliJack, SendToADeviceThatGoesAwayStopsAtTheFirstFailure) {
  auto peer = std::make_unique<test::StandInPeer>("Triton Peer");
  const int device = PeerEntry(Cli("ports").out);
  ASSERT_GE(device, 0);
  const std::string sound = std::string(VEXMORA_DATA_DIR) + "/Data/init.vxf";
  auto send = std::async(std::launch::async, [&] {
    return Cli("send " + sound + " --device " + std::to_string(device) + " --data " + VEXMORA_DATA_DIR);
  });
  while (peer->Count() < 50) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  peer->Close();  // unplugged half-way
  const auto result = send.get();
  EXPECT_EQ(result.status, 1);
  std::smatch m;
  ASSERT_TRUE(
      std::regex_match(result.out, m, std::regex("sent ([0-9]+) of 367 messages, 0 acknowledged by the instrument\n")))
      << result.out;
  const int sent = std::stoi(m[1]);
  EXPECT_LT(sent, 367);
  // All it says: the MIDI systems that are not there say nothing.
  EXPECT_EQ(result.err, "The MIDI output device \"Triton Peer:MIDI In\" is gone. " + std::to_string(367 - sent) +
                            " of 367 messages were not sent.\n");
}

TEST(CliJack, CaptureShowsIncomingSystemExclusiveOnly) {
  test::StandInPeer peer("Triton Peer");
  const int device = PeerEntry(Cli("ports").out);
  ASSERT_GE(device, 0);
  auto capture = std::async(std::launch::async,
                            [device] { return Cli("capture --device " + std::to_string(device) + " --seconds 2"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  peer.Send({0x90, 60, 100});
  peer.Send({0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x12, 0x00, 0x00, 0x00, 0x05, 0xF7});
  const auto result = capture.get();
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Sysex (13): F0 42 30 50 41 03 00 12 00 00 00 05 F7 \n");
}

// The stand-in's sound after a program change and a turn of a control on its front panel,
// into a file and onto standard output alike; only the request goes to the stand-in.
TEST(CliJack, GetReadsTheInstrumentsCurrentSound) {
  test::StandInProcess standIn({"--channel", "2"});
  ASSERT_TRUE(standIn.Ready()) << standIn.Process().Errors();
  const int device = PeerEntry(Cli("ports").out, standIn.Client());
  ASSERT_GE(device, 0);
  standIn.Type("program 5");
  standIn.Type("set 3 2");  // Oscillator Mode, the first value line
  ASSERT_TRUE(standIn.Process().WaitForLineStarting("-> F0 42 31 50 41", std::chrono::seconds(20)));
  test::TempDir dir;
  const std::string get =
      "get --device " + std::to_string(device) + " --data " + VEXMORA_DATA_DIR + " --channel 2 --seconds 20";

  const auto toFile = Cli(get + " " + test::Quoted((dir / "got.vxf").string()));
  ASSERT_EQ(toFile.status, 0) << toFile.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_match(toFile.out, m,
                               std::regex(".*got\\.vxf: \"Program 005\", ([0-9]+) rows the dump does not carry hold "
                                          "the initial values\n")))
      << toFile.out;
  EXPECT_GT(std::stoi(m[1]), 0);
  const std::string file = test::ReadBytes(dir / "got.vxf");
  // The value set on the front panel, then at the end the empty category and the program's name.
  const std::string head = "***VexmoraFile***\r\n2\r\n", tail = "\r\n\r\nProgram 005\r\n";
  EXPECT_EQ(file.substr(0, head.size()), head);
  EXPECT_EQ(file.substr(file.size() - tail.size()), tail);

  const auto printed = Cli(get);
  EXPECT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(printed.out, file);
  EXPECT_EQ(printed.err, m[1].str() + " rows the dump does not carry hold the initial values\n");
  EXPECT_TRUE(standIn.WaitForReceived(2, std::chrono::seconds(20)));
  EXPECT_EQ(standIn.ReceivedCount(), 2u);
  EXPECT_TRUE(standIn.Process().WaitForLineStarting("<- F0 42 31 50 10 00 F7", std::chrono::seconds(20)));
}

TEST(CliJack, GetOfASoundThatDoesNotComeWritesNothing) {
  test::StandInProcess standIn({"--no-answers"});
  ASSERT_TRUE(standIn.Ready()) << standIn.Process().Errors();
  const int device = PeerEntry(Cli("ports").out, standIn.Client());
  ASSERT_GE(device, 0);
  test::TempDir dir;
  const auto result =
      Cli("get --device " + std::to_string(device) + " --seconds 1 " + test::Quoted((dir / "got.vxf").string()));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  const std::string error =
      "The instrument did not send its sound within 1 second. Is its MIDI Out connected, and is it on channel 1?\n";
  EXPECT_TRUE(result.err.size() >= error.size() && result.err.substr(result.err.size() - error.size()) == error)
      << result.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "got.vxf"));
}

// A dump longer than the input assembles is dropped on the way: get says how long it was,
// not the length of a piece of it.
TEST(CliJack, GetOfADumpTooLongToReadSaysItsSize) {
  test::StandInProcess standIn({"--dump-bytes", "1000000"});
  ASSERT_TRUE(standIn.Ready()) << standIn.Process().Errors();
  const int device = PeerEntry(Cli("ports").out, standIn.Client());
  ASSERT_GE(device, 0);
  const auto result = Cli("get --device " + std::to_string(device) + " --seconds 3");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("The instrument sent a message of 1000000 bytes, longer than the 65536 bytes the editor "
                            "reads; it was dropped."),
            std::string::npos)
      << result.err;
}

// verify against an instrument that sends no dump: nothing was read, so nothing is sent back.
TEST(CliJack, VerifyWithoutADumpSaysThatNothingWasSent) {
  test::StandInProcess standIn({"--no-answers"});
  ASSERT_TRUE(standIn.Ready()) << standIn.Process().Errors();
  const int device = PeerEntry(Cli("ports").out, standIn.Client());
  ASSERT_GE(device, 0);
  const auto result = Cli("verify --device " + std::to_string(device) + " --data " + VEXMORA_DATA_DIR);
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.err.find("The instrument sent no program dump when the address check asked for its sound; nothing "
                            "was sent to it."),
            std::string::npos)
      << result.err;
  // The dump request was all it heard.
  ASSERT_TRUE(standIn.WaitForReceived(1, std::chrono::seconds(10)));
  EXPECT_EQ(standIn.ReceivedCount(), 1u);
}

// A stand-in whose addresses differ from the shipped table in two rows: verify names exactly
// those two, each as having moved the other's field, and leaves the stand-in's sound as it was.
TEST(CliJack, VerifyNamesTheRowsWhoseAddressesDifferAndPutsTheSoundBack) {
  test::DataCopy copy;
  Table table = NewDefinitionTable();
  LoadTableFile(table, copy.data / "Data2.dat");
  for (int col : {DefCol::Address1, DefCol::Address2}) {  // High Level and Low Level, both 0..127
    const std::string kept = table.Cell(col, 21);
    table.SetCell(col, 21, table.Cell(col, 26));
    table.SetCell(col, 26, kept);
  }
  SaveTableFile(table, copy.dir / "addresses.dat");
  test::StandInProcess standIn({"--addresses", (copy.dir / "addresses.dat").string()});
  ASSERT_TRUE(standIn.Ready()) << standIn.Process().Errors();
  const int device = PeerEntry(Cli("ports").out, standIn.Client());
  ASSERT_GE(device, 0);
  standIn.Process().Write("program 6\n");
  ASSERT_TRUE(standIn.Process().WaitForLineStarting("-> F0 42 30 50 40 00", std::chrono::seconds(20)));

  const auto result = Cli("verify --device " + std::to_string(device) + " --data " + copy.data.string());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Row 21 (" + table.Cell(DefCol::Name, 21) + "): moved another field (row 26 " +
                            table.Cell(DefCol::Name, 26) + ")\nRow 26 (" + table.Cell(DefCol::Name, 26) +
                            "): moved another field (row 21 " + table.Cell(DefCol::Name, 21) +
                            ")\n227 of 229 confirmed; " + result.out.substr(result.out.rfind("confirmed; ") + 11));
  EXPECT_NE(result.out.find("the instrument's sound is back"), std::string::npos);
  // The stand-in still holds program 6: the first and the last dump it sent are the same.
  std::vector<std::string> dumps;
  for (const std::string& line : standIn.Process().Lines())
    if (line.rfind("-> F0 42 30 50 40 00", 0) == 0) dumps.push_back(line.substr(0, line.find("  ")));
  ASSERT_GE(dumps.size(), 3u);
  EXPECT_EQ(dumps[0], dumps.back());
}

}  // namespace
}  // namespace vexmora
