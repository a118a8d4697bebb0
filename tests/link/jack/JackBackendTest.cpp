// The link on the program's one JACK client, through the test run's server, with devices of
// real shapes: clients with ports in one direction, a device that goes, a connection another
// program removes, an inquiry on entries of which one has left.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "JackLink.h"
#include "JackQuery.h"
#include "MidiDevices.h"
#include "OneWayClient.h"
#include "StandInPeer.h"
#include "StandInProcess.h"
#include "SysExBytes.h"

namespace vexmora {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
// A loaded test machine may keep a stand-in from answering within the program's reply wait.
constexpr std::chrono::milliseconds kReplyWait{2000};

Bytes Change(int n) {
  const ParamChangeBytes m = BuildParamChange(0x100 + n, 0, n & 0x7F);
  return Bytes(m.begin(), m.end());
}

// Waits for a condition that an event of the server or a peer makes true.
template <typename F>
bool Eventually(F&& done, std::chrono::milliseconds limit = 10s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

std::vector<DeviceEntry> Entries(JackLink& link) {
  const std::vector<std::string> inputs = link.input.ListDevices();
  return PairDevices(inputs, link.output.ListDevices());
}

DeviceEntry EntryNamed(JackLink& link, const std::string& name) {
  for (const DeviceEntry& e : Entries(link))
    if (e.name == name) return e;
  return {};
}

bool OpenOn(JackLink& link, const DeviceEntry& entry) {
  link.input.SetDevice(entry.input);
  link.output.SetDevice(entry.output);
  if (!link.output.Open() || !link.input.Open()) return false;
  link.input.Start();
  return true;
}

// The inquiry's outcome, waited for.
std::vector<FoundInstrument> Ask(JackInquiry& inquiry, std::vector<DeviceEntry> entries) {
  std::promise<std::vector<FoundInstrument>> found;
  auto result = found.get_future();
  inquiry.Start(std::move(entries), [&](std::vector<FoundInstrument> f) { found.set_value(std::move(f)); });
  if (result.wait_for(10s) != std::future_status::ready) return {};
  return result.get();
}

// A field of /proc/self/status: "VmSize" in KiB, "Threads".
size_t ProcessStatus(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stoul(line.substr(field.size() + 1));
  return 0;
}

TEST(JackBackend, ClientsWithPortsInOneDirectionDoNotHideTheInstrument) {
  test::OneWayClient synth("midisine", {"midi_in"});
  test::OneWayClient twoInputs("Two Inputs", {"in_1", "in_2"});
  test::StandInPeer peer("Triton Peer", true);
  JackLink link("Vexmora Shapes");
  const DeviceEntry triton = EntryNamed(link, "Triton Peer");
  ASSERT_EQ(triton, (DeviceEntry{"Triton Peer", peer.OutPortName(), peer.InPortName()}));
  EXPECT_EQ(EntryNamed(link, "midisine"), (DeviceEntry{"midisine", "", "midisine:midi_in"}));
  EXPECT_EQ(EntryNamed(link, "Two Inputs (in_2)").output, "Two Inputs:in_2");
  ASSERT_TRUE(OpenOn(link, triton)) << link.output.OpenError() << link.input.OpenError();
  for (int i = 0; i < 20; ++i) link.output.SendSysEx(Change(i).data(), 13);
  // Every message reached the instrument, in order, and every answer was heard.
  ASSERT_TRUE(Eventually([&] { return link.answers.Completed() == 20; }));
  const std::vector<test::StandInPeer::Bytes> received = peer.Received();
  ASSERT_EQ(received.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Bytes(received[i].begin(), received[i].end()), Change(i));
  EXPECT_EQ(link.output.Stats().sent, 20u);
  EXPECT_EQ(link.output.Stats().pace, OutputPace::Answers);
}

TEST(JackBackend, PortsListAndInquiryAreOneClientOfTheProgramsOwn) {
  test::StandInProcess standIn;
  ASSERT_TRUE(standIn.Ready()) << standIn.Process().Errors();
  JackLink link("Vexmora One", {}, kReplyWait);
  const std::vector<FoundInstrument> found = Ask(link.inquiry, {EntryNamed(link, standIn.Client())});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].device, standIn.Client());
  ASSERT_TRUE(OpenOn(link, EntryNamed(link, standIn.Client()))) << link.output.OpenError() << link.input.OpenError();
  // Every port of the program is on its one client; the lists leave them out.
  jack_client_t* probe = jack_client_open("Test Probe", JackNoStartServer, nullptr);
  ASSERT_NE(probe, nullptr);
  const char** ports = jack_get_ports(probe, "Vexmora One", nullptr, 0);
  ASSERT_NE(ports, nullptr);
  for (const char** p = ports; *p; ++p) EXPECT_EQ(std::string(*p).rfind("Vexmora One:", 0), 0u) << *p;
  jack_free(ports);
  jack_client_close(probe);
  for (const std::string& port : link.input.ListDevices()) EXPECT_EQ(port.find("Vexmora One"), std::string::npos);
}

TEST(JackBackend, ADeviceThatGoesIsNoticedWhileIdleAndNothingIsCountedAsSent) {
  auto peer = std::make_unique<test::StandInPeer>("Leaving Peer", true);
  JackLink link("Vexmora Leaving");
  ASSERT_TRUE(OpenOn(link, EntryNamed(link, "Leaving Peer")));
  EXPECT_FALSE(link.output.ConnectionLost() || link.input.ConnectionLost());
  peer.reset();  // unplugged while nothing is sent
  ASSERT_TRUE(Eventually([&] { return link.output.ConnectionLost() && link.input.ConnectionLost(); }));
  for (int i = 0; i < 5; ++i) link.output.SendSysEx(Change(i).data(), 13);
  std::optional<SendFailure> failure;
  ASSERT_TRUE(Eventually([&] { return (failure = link.output.TakeFailure()).has_value(); }));
  EXPECT_TRUE(failure->deviceGone);
  EXPECT_EQ(failure->reason, "The MIDI output device \"Leaving Peer:MIDI In\" is gone.");
  EXPECT_EQ(link.output.Stats().sent, 0u);
}

// A connection takes effect at the start of a cycle: a message sent the moment the port is
// open still reaches the device, each time.
TEST(JackBackend, TheFirstMessageOfAConnectionJustMadeArrives) {
  test::StandInPeer peer("Prompt Peer");
  JackLink link("Vexmora Prompt");
  const DeviceEntry entry = EntryNamed(link, "Prompt Peer");
  for (int round = 1; round <= 100; ++round) {
    link.output.SetDevice(entry.output);
    ASSERT_TRUE(link.output.Open()) << link.output.OpenError();
    const Bytes change = Change(round);
    link.output.SendSysEx(change.data(), change.size());
    ASSERT_TRUE(Eventually([&] { return peer.Count() == static_cast<size_t>(round); }))
        << "round " << round << ": heard " << peer.Count();
    link.output.Close();
  }
}

TEST(JackBackend, AConnectionAnotherProgramRemovesIsLost) {
  test::StandInPeer peer("Patched Peer");
  JackLink link("Vexmora Patched");
  ASSERT_TRUE(OpenOn(link, EntryNamed(link, "Patched Peer")));
  test::OneWayClient patchbay("Patchbay", {});
  ASSERT_EQ(patchbay.Disconnect("Vexmora Patched:Out", peer.InPortName()), 0);
  ASSERT_TRUE(Eventually([&] { return link.output.ConnectionLost(); }));
  EXPECT_FALSE(link.input.ConnectionLost());
}

TEST(JackBackend, AnEntryThatLeftBeforeItWasAskedIsNoInstrumentAndTheNextInquiryReachesTheInstrument) {
  test::StandInProcess standIn;
  ASSERT_TRUE(standIn.Ready()) << standIn.Process().Errors();
  JackLink link("Vexmora Asking", {}, kReplyWait);
  DeviceEntry gone;
  {
    test::StandInPeer leaving("Gone Peer");
    gone = EntryNamed(link, "Gone Peer");
  }
  const DeviceEntry triton = EntryNamed(link, standIn.Client());
  EXPECT_EQ(Ask(link.inquiry, {gone, triton}).size(), 1u);
  const std::vector<FoundInstrument> again = Ask(link.inquiry, {triton});
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].device, standIn.Client());
  EXPECT_TRUE(standIn.WaitForReceived(2, 20s));
}

TEST(JackBackend, AHundredDeviceChangesKeepTheProcessBounded) {
  JackLink link("Vexmora Changes");
  test::StandInPeer peer("Steady Peer");
  const auto change = [&](int i) {
    test::StandInPeer comes("Coming " + std::to_string(i));
    Ask(link.inquiry, Entries(link));
    // The peers are clients in this process: libjack has crashed when one of them closed or
    // opened while the inquiry's ports were closing. The program has one client of its own.
    ASSERT_TRUE(Eventually([&] { return link.inquiry.Idle(); }));
  };
  // The first changes bring the allocator's arenas and libjack's threads; after them nothing
  // may grow with each change.
  for (int i = 0; i < 20; ++i) change(i);
  const size_t threads = ProcessStatus("Threads"), size = ProcessStatus("VmSize");
  for (int i = 20; i < 100; ++i) change(i);
  EXPECT_LE(ProcessStatus("Threads"), threads + 1);
  // A kept inquiry thread would hold its stack: 80 of them, 640 MiB.
  EXPECT_LT(ProcessStatus("VmSize"), size + 64 * 1024) << size << " KiB before";
}

}  // namespace
}  // namespace vexmora
