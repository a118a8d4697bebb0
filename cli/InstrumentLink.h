#pragma once
// The commands that talk with the instrument choose its device and open its ports the same way.

#include <iostream>

#include "CliArgs.h"
#include "MidiDevices.h"
#include "MidiErrors.h"
#include "MidiPorts.h"

namespace vexmora::cli {

// The device list as `ports` prints it: every device's input and output paired by its name.
inline std::vector<DeviceEntry> DeviceList(MidiInputPort& in, MidiOutputPort& out) {
  const std::vector<std::string> inputs = in.ListDevices();
  return PairDevices(inputs, out.ListDevices());
}

// Refuses a command line that names no device, before anything is read or opened.
inline void RequireDevice(const Args& args) {
  if (args.Has("device")) args.Number("device");
  else if (!args.Has("in") && !args.Has("out"))
    throw UsageError(args.command + " wants --device N, or --in NAME and --out NAME");
}

// The ports the command line names: entry N of the list (--device N), a port chosen by its full
// name (--in NAME, --out NAME), or both, a named port replacing the entry's. UsageError when
// nothing or an entry that is not listed is named.
inline DeviceEntry ChosenDevice(const Args& args, MidiInputPort& in, MidiOutputPort& out) {
  DeviceEntry chosen;
  if (args.Has("device")) {
    const std::vector<DeviceEntry> entries = DeviceList(in, out);
    const int n = args.Number("device");
    if (static_cast<size_t>(n) >= entries.size())
      throw UsageError("there is no device " + std::to_string(n) + " ('vexmora-cli ports' lists them)");
    chosen = entries[static_cast<size_t>(n)];
  } else {
    RequireDevice(args);
  }
  if (args.Has("in")) chosen.input = args.options.at("in");
  if (args.Has("out")) chosen.output = args.options.at("out");
  return chosen;
}

// Opens the input of `device`, started and listening on `channel`, and its output when it has
// one and `withOutput`. Throws MidiSystemError with the system's reason when a port does not open.
inline void OpenDevice(MidiInputPort& in, MidiOutputPort& out, const DeviceEntry& device, int channel,
                      bool withOutput = true) {
  in.SetChannel(channel);
  in.SetDevice(device.input);
  if (!in.Open()) throw MidiSystemError(in.OpenError());
  in.Start();
  if (!withOutput) return;
  out.SetDevice(device.output);
  if (!out.Open()) throw MidiSystemError(out.OpenError());
}

}  // namespace vexmora::cli
