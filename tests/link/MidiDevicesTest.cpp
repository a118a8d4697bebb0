// The device list pairs each device's input and output by the device's name, whatever places
// the ports have in their own lists.
#include <gtest/gtest.h>

#include "MidiDevices.h"

namespace vexmora {
namespace {

TEST(MidiDevices, TheDeviceIsTheClientBeforeTheFirstColonOrTheWholeName) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Triton:MIDI Out", "Triton"},
      {"Triton:Triton MIDI 1 24:0", "Triton"},  // an ALSA port as RtMidi names it
      {"USB MIDI Interface", "USB MIDI Interface"},
      {":odd", ":odd"},
  };
  for (const auto& [port, device] : cases) EXPECT_EQ(DeviceOfPort(port), device) << port;
}

TEST(MidiDevices, PortsInOneDirectionDoNotShiftThePairs) {
  // A software synth with an input only stands before the instrument in the outputs' list.
  const std::vector<DeviceEntry> entries =
      PairDevices({"Triton:MIDI Out", "Keys:capture"}, {"midisine:midi_in", "Triton:MIDI In"});
  const std::vector<DeviceEntry> expected = {
      {"Triton", "Triton:MIDI Out", "Triton:MIDI In"},
      {"Keys", "Keys:capture", ""},
      {"midisine", "", "midisine:midi_in"},
  };
  EXPECT_EQ(entries, expected);
}

TEST(MidiDevices, ADeviceOfSeveralPortsGetsAnEntryForEachPairNamedByItsPorts) {
  const std::vector<DeviceEntry> entries =
      PairDevices({"Synth:out"}, {"Synth:midi_in_1", "Synth:midi_in_2", "Triton:MIDI In"});
  const std::vector<DeviceEntry> expected = {
      {"Synth (out / midi_in_1)", "Synth:out", "Synth:midi_in_1"},
      {"Synth (midi_in_2)", "", "Synth:midi_in_2"},
      {"Triton", "", "Triton:MIDI In"},
  };
  EXPECT_EQ(entries, expected);
}

TEST(MidiDevices, AnEntryIsFoundByItsNameOrByTheInputAnEarlierReleaseKept) {
  const std::vector<DeviceEntry> entries = PairDevices({"A:out", "Triton:MIDI Out"}, {"A:in", "Triton:MIDI In"});
  EXPECT_EQ(FindDeviceEntry(entries, "Triton"), 1);
  EXPECT_EQ(FindDeviceEntry(entries, "Triton:MIDI Out"), 1);
  EXPECT_EQ(FindDeviceEntry(entries, "Triton:MIDI In"), -1);
  EXPECT_EQ(FindDeviceEntry(entries, ""), -1);
  // On ALSA an earlier release kept the input with its sequencer numbers.
  EXPECT_EQ(FindDeviceEntry(PairDevices({"Triton:Triton MIDI 1"}, {"Triton:Triton MIDI 1"}), "Triton:Triton MIDI 1 24:0"),
            0);
}

// ALSA's numbers change as a device comes back; its names stay, unless two ports share them.
TEST(MidiDevices, AlsaPortsAreKnownWithoutTheirSequencerNumbersUnlessTwoShareTheRest) {
  EXPECT_EQ(WithoutSequencerNumbers(std::vector<std::string>{"Triton:Triton MIDI 1 24:0", "Midi Through:Port-0 14:0",
                                                             "Synth:in 130:0", "Synth:in 131:0", "Plain:name"}),
            (std::vector<std::string>{"Triton:Triton MIDI 1", "Midi Through:Port-0", "Synth:in 130:0",
                                      "Synth:in 131:0", "Plain:name"}));
  EXPECT_EQ(WithoutSequencerNumbers(std::string("Triton:MIDI 24:0 x")), "Triton:MIDI 24:0 x");
}

}  // namespace
}  // namespace vexmora
