// One watched connection through the announcements a device's going and coming back bring:
// it breaks once, and the device is known again by its names at its new numbers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AlsaConnectionWatch.h"
#include "RecordedAnnouncements.h"

namespace vexmora {
namespace {

using Verdict = AlsaConnectionWatch::Verdict;
using test::Announced;
using test::AnnouncedSubscription;

constexpr AlsaAddress kDevice{24, 0};
constexpr AlsaAddress kOwn{129, 0};
const AlsaPortNames kTriton{"Triton", "Triton MIDI 1"};
const ConnectionLookup kConnected{kTriton, true};

// One announcement and, for a port that starts, the names the sequencer gives for it.
struct Heard {
  snd_seq_event_t event;
  std::optional<AlsaPortNames> names;
  Verdict verdict;
};

// A watch whose connection the sequencer confirmed as it started.
class AlsaConnectionWatchTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(watch.Check(kConnected), Verdict::Nothing); }

  void Hear(const std::vector<Heard>& heard) {
    for (size_t i = 0; i < heard.size(); ++i)
      EXPECT_EQ(watch.Hear(ReadAnnouncement(heard[i].event), heard[i].names), heard[i].verdict) << "event " << i;
  }

  AlsaConnectionWatch watch{{kDevice, kOwn}};
};

TEST_F(AlsaConnectionWatchTest, AnUnpluggedDeviceBreaksTheConnectionOnceAndIsKnownAgainByItsNames) {
  Hear({
      // The interface is unplugged: each port's exit, then the client's.
      {Announced(SND_SEQ_EVENT_PORT_EXIT, kDevice), {}, Verdict::Broke},
      {Announced(SND_SEQ_EVENT_PORT_EXIT, {24, 1}), {}, Verdict::Nothing},
      {Announced(SND_SEQ_EVENT_CLIENT_EXIT, {24, 0}), {}, Verdict::Nothing},
      // Other ports start meanwhile: another device, and the interface's second port first.
      {Announced(SND_SEQ_EVENT_PORT_START, {28, 0}), AlsaPortNames{"Keys", "Keys MIDI 1"}, Verdict::Nothing},
      {Announced(SND_SEQ_EVENT_PORT_START, {29, 1}), AlsaPortNames{"Triton", "Triton MIDI 2"}, Verdict::Nothing},
      // A port that was gone again before its names could be read.
      {Announced(SND_SEQ_EVENT_PORT_START, {29, 2}), std::nullopt, Verdict::Nothing},
      // Plugged in again, at other numbers.
      {Announced(SND_SEQ_EVENT_PORT_START, {29, 0}), kTriton, Verdict::Back},
  });
  EXPECT_EQ(watch.Returned(), (AlsaAddress{29, 0}));
  // Told once: what comes after is for the watch of the new connection.
  Hear({
      {Announced(SND_SEQ_EVENT_PORT_EXIT, {29, 0}), {}, Verdict::Nothing},
      {Announced(SND_SEQ_EVENT_PORT_START, {30, 0}), kTriton, Verdict::Nothing},
  });
}

TEST_F(AlsaConnectionWatchTest, ASubscriptionRemovedByAnotherProgramBreaksTheConnectionOfTheDeviceThatStays) {
  Hear({
      {AnnouncedSubscription(SND_SEQ_EVENT_PORT_UNSUBSCRIBED, kDevice, kOwn), {}, Verdict::Broke},
      {Announced(SND_SEQ_EVENT_PORT_EXIT, kDevice), {}, Verdict::Nothing},
      {Announced(SND_SEQ_EVENT_PORT_START, {24, 0}), kTriton, Verdict::Back},
  });
}

TEST_F(AlsaConnectionWatchTest, APortOfTheDevicesNamesThatStartsWhileConnectedIsASecondDevice) {
  Hear({
      {Announced(SND_SEQ_EVENT_PORT_START, {28, 0}), kTriton, Verdict::Nothing},
      {Announced(SND_SEQ_EVENT_PORT_CHANGE, kDevice), {}, Verdict::Nothing},
      {AnnouncedSubscription(SND_SEQ_EVENT_PORT_UNSUBSCRIBED, {28, 0}, kOwn), {}, Verdict::Nothing},
  });
  EXPECT_FALSE(watch.Broken());
  EXPECT_FALSE(watch.WaitsForDevice());
}

TEST(AlsaConnectionWatch, WhatTheSequencerSaysAsTheWatchStartsOrAfterLostNews) {
  const AlsaPortNames other{"Keys", "Keys MIDI 1"};
  struct Case {
    std::string what;
    std::vector<ConnectionLookup> lookups;
    Verdict last;
    bool waitsForDevice;
  };
  const std::vector<Case> cases = {
      {"connected as it starts", {kConnected}, Verdict::Nothing, false},
      {"the device was gone before the watch started", {{std::nullopt, false}}, Verdict::Broke, false},
      {"the device is there, the subscription is not", {{kTriton, false}}, Verdict::Broke, true},
      {"still connected after lost news", {kConnected, kConnected}, Verdict::Nothing, false},
      {"another port took the device's numbers", {kConnected, {other, false}}, Verdict::Broke, true},
      {"the device went during lost news", {kConnected, {std::nullopt, false}}, Verdict::Broke, true},
      {"the subscription went during lost news", {kConnected, {kTriton, false}}, Verdict::Broke, true},
      {"broken already: said once", {{kTriton, false}, {std::nullopt, false}}, Verdict::Nothing, true},
  };
  for (const Case& c : cases) {
    AlsaConnectionWatch watch({kDevice, kOwn});
    Verdict last = Verdict::Nothing;
    for (const ConnectionLookup& lookup : c.lookups) last = watch.Check(lookup);
    EXPECT_EQ(last, c.last) << c.what;
    EXPECT_EQ(watch.WaitsForDevice(), c.waitsForDevice) << c.what;
  }
}

TEST(AlsaConnectionWatch, ADeviceGoneBeforeTheWatchStartedHasNoNamesToComeBackBy) {
  AlsaConnectionWatch watch({kDevice, kOwn});
  ASSERT_EQ(watch.Check({std::nullopt, false}), Verdict::Broke);
  EXPECT_EQ(watch.Hear(ReadAnnouncement(Announced(SND_SEQ_EVENT_PORT_START, {28, 0})), kTriton), Verdict::Nothing);
}

// RtMidi tells a port's numbers only at the end of its name.
TEST(AlsaConnectionWatch, TheDevicesAddressIsReadFromTheEndOfRtMidisName) {
  const std::vector<std::pair<std::string, std::optional<AlsaAddress>>> cases = {
      {"Triton:Triton MIDI 1 24:0", AlsaAddress{24, 0}},
      {"Midi Through:Midi Through Port-0 14:0", AlsaAddress{14, 0}},
      {"Synth 2:in 1 130:3", AlsaAddress{130, 3}},
      {"Triton:MIDI In", std::nullopt},    // a JACK port's name
      {"Triton:MIDI In 24:", std::nullopt},
      {"Triton:MIDI 24:0 x", std::nullopt},
      {"Triton:MIDI In 300:0", std::nullopt},  // no sequencer address
      {"24:0", std::nullopt},
  };
  for (const auto& [name, address] : cases) EXPECT_EQ(AddressInPortName(name), address) << name;
}

// The device's subscribers: the connection's own port is the one of this process and its names.
TEST(AlsaConnectionWatch, TheOwnEndIsThePortOfThisProcessAndItsNames) {
  const AlsaOwnPort input{"Vexmora Editor", "Vexmora In", true};
  const int pid = 4242;
  const AlsaSubscriber ours{{129, 0}, {"Vexmora Editor", "Vexmora In"}, pid};
  const AlsaSubscriber otherEditor{{131, 0}, {"Vexmora Editor", "Vexmora In"}, 5151};
  const AlsaSubscriber inquiry{{132, 0}, {"Vexmora Editor", "Vexmora Inquiry In"}, pid};
  const AlsaSubscriber reopened{{133, 0}, {"Vexmora Editor", "Vexmora In"}, pid};
  const AlsaSubscriber kernel{{14, 0}, {"Midi Through", "Midi Through Port-0"}, -1};
  struct Case {
    const char* what;
    std::vector<AlsaSubscriber> subscribers;
    std::optional<AlsaAddress> own;
  };
  const std::vector<Case> cases = {
      {"ours among others", {kernel, otherEditor, ours, inquiry}, AlsaAddress{129, 0}},
      {"another editor's alone", {otherEditor, inquiry}, std::nullopt},
      {"opened again: the newest", {reopened, ours}, AlsaAddress{133, 0}},
      {"no subscriber", {}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseOwnEnd(c.subscribers, input, pid), c.own) << c.what;
}

}  // namespace
}  // namespace vexmora
