// The ports and the inquiry of two MIDI systems joined, on fakes: one list, each device opened
// on its own system, counts over both, answers in the order asked.
#include <gtest/gtest.h>

#include "FakeMidiPorts.h"
#include "JoinedInquiry.h"
#include "JoinedPorts.h"

using namespace vexmora;

namespace {

// Drives the joined input, output and inquiry over a pair of fakes each, so a test can ask the
// fakes themselves which system was reached. The port tests list the devices, connect by name and
// then read the fakes' open state, messages and counters. The inquiry tests start a run with a
// recording callback, make each fake answer by hand and compare what the callback collected.
// JACK's fake stands first in each pair, which decides shared names and entries that belong to no
// system.
struct TwoSystems : ::testing::Test {
  test::FakeMidiInput jackIn, alsaIn;
  test::FakeMidiOutput jackOut, alsaOut;
  JoinedInput input{{&jackIn, &alsaIn}};
  JoinedOutput output{{&jackOut, &alsaOut}};

  // "Shared:port" is on both systems, so a test can tell which one wins; the other two names are
  // on one system each.
  void SetUp() override {
    jackIn.devices = jackOut.devices = {"Synth:in", "Shared:port"};
    alsaIn.devices = alsaOut.devices = {"Triton:Triton MIDI 1", "Shared:port"};
  }
  // Both sides must be closed on entry, since SetDevice throws while a device is open. A failed
  // ASSERT leaves this helper only, not the test that called it.
  void Connect(const std::string& device) {
    input.SetDevice(device);
    output.SetDevice(device);
    ASSERT_TRUE(input.Open()) << input.OpenError();
    ASSERT_TRUE(output.Open()) << output.OpenError();
  }
  void Send(int count) {
    const uint8_t message[] = {0xF0, 0x42, 0xF7};
    for (int i = 0; i < count; ++i) output.SendSysEx(message, sizeof message);
  }
};

TEST_F(TwoSystems, ListsEverySystemInOrderAndOpensADeviceOnTheSystemThatListsIt) {
  // The lists are joined end to end and a name on both systems stays in twice.
  EXPECT_EQ(input.ListDevices(),
            (std::vector<std::string>{"Synth:in", "Shared:port", "Triton:Triton MIDI 1", "Shared:port"}));
  output.ListDevices();
  Connect("Triton:Triton MIDI 1");
  EXPECT_TRUE(alsaIn.IsOpen() && alsaOut.IsOpen());
  EXPECT_FALSE(jackIn.IsOpen() || jackOut.IsOpen());
  EXPECT_EQ(input.Device(), "Triton:Triton MIDI 1");
  Send(2);
  EXPECT_EQ(alsaOut.sent.size(), 2u);
  // The refusal holds even though the device asked for belongs to the system that is closed.
  EXPECT_THROW(input.SetDevice("Synth:in"), DeviceOpenChangeError);
  EXPECT_THROW(output.SetDevice("Synth:in"), DeviceOpenChangeError);
  // A name two systems list is the first's.
  input.Close();
  output.Close();
  Connect("Shared:port");
  EXPECT_TRUE(jackIn.IsOpen() && jackOut.IsOpen());
}

TEST_F(TwoSystems, ADeviceThatCameSinceTheListIsFoundAndOneThatIsNowhereIsNotAvailable) {
  input.ListDevices();
  output.ListDevices();
  // Added after both lists were taken, so Connect succeeds only if the systems' current devices
  // are looked at.
  alsaIn.devices.push_back("Late:port");
  alsaOut.devices.push_back("Late:port");
  Connect("Late:port");
  EXPECT_TRUE(alsaIn.IsOpen() && alsaOut.IsOpen());
  input.Close();
  output.Close();

  input.SetDevice("Gone:port");
  EXPECT_FALSE(input.Open());
  // The one open counted is that of "Late:port" above.
  EXPECT_EQ(jackIn.opens + alsaIn.opens, 1);  // no system was asked to open it
  EXPECT_EQ(input.OpenError(), "The MIDI input device \"Gone:port\" is not available.");
  // An empty name gets a message of its own in place of one that quotes nothing.
  output.SetDevice("");
  EXPECT_FALSE(output.Open());
  EXPECT_EQ(output.OpenError(), "There is no MIDI output device to open.");
}

TEST_F(TwoSystems, CountsGoOnOverConnectionsOnEitherSystem) {
  input.ListDevices();
  output.ListDevices();
  Connect("Synth:in");
  Send(3);
  jackIn.losses = {2, 1, 70000};
  output.Close();
  input.Close();
  Connect("Triton:Triton MIDI 1");
  Send(4);
  alsaOut.completed = 4;  // the answers both systems hear
  alsaIn.losses = {1, 0, 0};
  const OutputStats stats = output.Stats();
  // 3 sent through JACK before the switch and 4 through ALSA after it.
  EXPECT_EQ(stats.sent, 7u);
  EXPECT_EQ(stats.completed, 4u);
  const InputLosses losses = input.Losses();
  // Both counts are sums, 2 + 1 here and 1 + 0 below, but the last one is no sum: JACK's 70000
  // gives way to the open ALSA connection's 0.
  EXPECT_EQ(losses.fellBehind, 3u);
  EXPECT_EQ(losses.tooLong, 1u);
  EXPECT_EQ(losses.lastTooLong, 0u);  // the open connection has dropped none

  // A failure and refusals of the connection before are still taken.
  jackOut.failure = SendFailure{"gone", 1, true};
  ASSERT_TRUE(output.TakeFailure());
  EXPECT_FALSE(output.TakeFailure());
  jackOut.refusals = {Refusal{}};
  alsaOut.refusals = {Refusal{}, Refusal{}};
  // One from the closed JACK output and two from the open ALSA one.
  EXPECT_EQ(output.TakeRefusals().size(), 3u);
}

TEST_F(TwoSystems, EveryInputHearsTheChannelAndTheNotification) {
  int notified = 0;
  input.SetNotify([&] { ++notified; });
  input.SetChannel(16);
  EXPECT_EQ(jackIn.channel, 16);
  EXPECT_EQ(alsaIn.channel, 16);
  // No device was opened: the channel and the callback reach both inputs regardless, and each
  // message received notifies once.
  jackIn.Receive({0xF0, 0xF7});
  alsaIn.Receive({0xF0, 0xF7});
  EXPECT_EQ(notified, 2);
}

DeviceEntry Entry(const std::string& name) { return {name, name + ":out", name + ":in"}; }

// The second argument picks an index into the list of systems, 0 for JACK and 1 for ALSA; nullopt
// means the entry belongs to neither.
struct TwoInquiries : ::testing::Test {
  test::FakeDeviceInquiry jack, alsa;
  JoinedInquiry inquiry{{[this]() -> DeviceInquiry& { return jack; }, [this]() -> DeviceInquiry& { return alsa; }},
                        [](const DeviceEntry& e) -> std::optional<size_t> {
                          if (e.name.starts_with("alsa")) return 1;
                          if (e.name.starts_with("jack")) return 0;
                          return std::nullopt;
                        }};
  std::vector<std::vector<std::string>> answers;  // the devices of each `done`
  // Adds one element for each call, so the size of `answers` counts the calls, and a run that
  // found nothing leaves an empty list instead of no trace.
  DeviceInquiry::Done Record() {
    return [this](std::vector<FoundInstrument> found) {
      std::vector<std::string> devices;
      for (const FoundInstrument& f : found) devices.push_back(f.device);
      answers.push_back(devices);
    };
  }
};

TEST_F(TwoInquiries, EachEntryIsAskedOnItsSystemAndTheAnswerComesOnceInTheOrderGiven) {
  inquiry.Start({Entry("alsa1"), Entry("jack1"), Entry("alsa2"), Entry("unknown")}, Record());
  ASSERT_EQ(jack.asked.size(), 1u);
  ASSERT_EQ(alsa.asked.size(), 1u);
  // "unknown" has no system and falls to the first one.
  EXPECT_EQ(jack.asked[0], (std::vector<DeviceEntry>{Entry("jack1"), Entry("unknown")}));
  EXPECT_EQ(alsa.asked[0], (std::vector<DeviceEntry>{Entry("alsa1"), Entry("alsa2")}));
  // Answered in reverse, to show that the result follows the order given to Start and not the
  // order of arrival.
  alsa.Answer({{"alsa2", {}}, {"alsa1", {}}});
  EXPECT_TRUE(answers.empty());  // the other system has not ended
  jack.Answer({{"jack1", {}}});
  EXPECT_EQ(answers, (std::vector<std::vector<std::string>>{{"alsa1", "jack1", "alsa2"}}));
}

TEST_F(TwoInquiries, AnEarlierRunAndACancelledOneAnswerNoMore) {
  inquiry.Start({Entry("alsa1"), Entry("jack1")}, Record());
  // The new run asks ALSA only; JACK's earlier run still ends, and is forgotten.
  jack.asked.clear();
  inquiry.Start({Entry("alsa2")}, Record());
  EXPECT_TRUE(jack.asked.empty());
  // Comes while the new run still waits for ALSA, so it must neither end that run nor add "jack1"
  // to its result.
  jack.Answer({{"jack1", {}}});
  EXPECT_TRUE(answers.empty());
  alsa.Answer({{"alsa2", {}}});
  EXPECT_EQ(answers, (std::vector<std::vector<std::string>>{{"alsa2"}}));

  inquiry.Start({Entry("alsa1")}, Record());
  inquiry.Cancel();
  EXPECT_GE(alsa.cancels, 1);
  alsa.Answer({{"alsa1", {}}});
  // Still the single answer of the run before the cancelled one.
  EXPECT_EQ(answers.size(), 1u);

  // Nothing to ask: the first system says nothing answered.
  inquiry.Start({}, Record());
  // Without a system running, `done` would not be called for an empty list of entries.
  ASSERT_TRUE(jack.Running());
  jack.Answer({});
  EXPECT_EQ(answers.back(), std::vector<std::string>{});
}

}  // namespace
