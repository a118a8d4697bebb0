#pragma once
// The device list as the user sees it: every MIDI port the program can read or write, by its
// full name, and entries that pair a device's input with its output by the device's name. Ports
// are opened by these names, never by a place in a list that another list or a later lookup
// may move.

#include <string>
#include <vector>

namespace vexmora {

// One entry of the device list. `input` is the port the program reads (the device's MIDI Out),
// `output` the port it writes (the device's MIDI In); either may be empty for a device with
// ports in one direction only.
struct DeviceEntry {
  std::string name;
  std::string input;
  std::string output;
  bool operator==(const DeviceEntry&) const = default;
};

// The device a port belongs to: the client before the first ':' ("Triton:MIDI Out" and ALSA's
// "Triton:Triton MIDI 1 24:0" are "Triton"), or the whole name where there is none (Windows,
// macOS), so that an input and an output of the same name pair.
std::string DeviceOfPort(const std::string& port);

// The entries of both lists, devices in the order they first appear (inputs first). A device's
// k-th input pairs with its k-th output; a device with one entry is named by the device alone,
// one with more by the device and its ports' own names ("Synth (midi_in_2)").
std::vector<DeviceEntry> PairDevices(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs);

// RtMidi names an ALSA port with its sequencer numbers at the end ("Triton:Triton MIDI 1
// 24:0"), which ALSA hands out afresh as a device starts. The names without them, so that a
// device is known again when it comes back on other numbers; where two ports would then share
// a name, both keep theirs.
std::vector<std::string> WithoutSequencerNumbers(const std::vector<std::string>& names);
std::string WithoutSequencerNumbers(const std::string& name);

// The entry of that name, or the one whose input port has it (how earlier releases kept the
// chosen device, on ALSA with its numbers); -1 when none.
int FindDeviceEntry(const std::vector<DeviceEntry>& entries, const std::string& name);

}  // namespace vexmora
