#pragma once
// Sets both ports of a link to the device entry of a peer, by the peer's client name, as the
// device list pairs them.

#include <string>

#include "MidiDevices.h"
#include "MidiPorts.h"

namespace vexmora::test {

// False when no entry of that client has both ports.
inline bool ChoosePeer(MidiInputPort& in, MidiOutputPort& out, const std::string& client) {
  const std::vector<std::string> inputs = in.ListDevices();
  for (const DeviceEntry& entry : PairDevices(inputs, out.ListDevices())) {
    if (entry.name.rfind(client, 0) != 0 || entry.input.empty() || entry.output.empty()) continue;
    in.SetDevice(entry.input);
    out.SetDevice(entry.output);
    return true;
  }
  return false;
}

}  // namespace vexmora::test
