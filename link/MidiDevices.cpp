/*
 * Turns the flat lists of port names into device entries and finds a saved choice among them
 * again. PairDevices groups ports by the text before the colon and pairs them by position, while
 * WithoutSequencerNumbers strips the changing ALSA numbers that would keep a name from matching
 * later.
 */
#include "MidiDevices.h"

#include <algorithm>
#include <regex>

namespace vexmora {

namespace {

// "MIDI Out" of "Triton:MIDI Out"; the whole name where it has no device part.
std::string PortPart(const std::string& port) {
  const size_t colon = port.find(':');
  return colon == std::string::npos ? port : port.substr(colon + 1);
}

struct DevicePorts {
  std::string device;
  std::vector<std::string> inputs, outputs;
};

// Finds the device's group or appends an empty one. The reference points into the vector and may
// dangle after the next call, so use it at once.
DevicePorts& PortsOf(std::vector<DevicePorts>& devices, const std::string& port) {
  const std::string device = DeviceOfPort(port);
  auto found = std::find_if(devices.begin(), devices.end(), [&](const DevicePorts& d) { return d.device == device; });
  if (found != devices.end()) return *found;
  devices.push_back({device, {}, {}});
  return devices.back();
}

}  // namespace

std::string DeviceOfPort(const std::string& port) {
  // A colon in first place would give an empty device name, so such a port counts as a device of
  // its own.
  const size_t colon = port.find(':');
  return colon == std::string::npos || colon == 0 ? port : port.substr(0, colon);
}

std::vector<DeviceEntry> PairDevices(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs) {
  std::vector<DevicePorts> devices;
  for (const std::string& port : inputs) PortsOf(devices, port).inputs.push_back(port);
  for (const std::string& port : outputs) PortsOf(devices, port).outputs.push_back(port);
  std::vector<DeviceEntry> entries;
  for (const DevicePorts& d : devices) {
    // The longer list decides: two inputs and one output give two entries, the second with an
    // empty output.
    const size_t n = std::max(d.inputs.size(), d.outputs.size());
    for (size_t k = 0; k < n; ++k) {
      DeviceEntry entry{d.device, k < d.inputs.size() ? d.inputs[k] : "", k < d.outputs.size() ? d.outputs[k] : ""};
      if (n > 1) {
        std::string ports;
        // Ports "Synth:in_2" and "Synth:out_2" make "Synth (in_2 / out_2)"; an empty side is left
        // out along with its slash.
        for (const std::string* p : {&entry.input, &entry.output})
          if (!p->empty()) ports += (ports.empty() ? "" : " / ") + PortPart(*p);
        entry.name += " (" + ports + ")";
      }
      entries.push_back(std::move(entry));
    }
  }
  return entries;
}

std::string WithoutSequencerNumbers(const std::string& name) {
  // Needs one space before the numbers and one to three digits on each side of the colon; any
  // other name comes back unchanged.
  static const std::regex numbers(R"((.*[^ ]) [0-9]{1,3}:[0-9]{1,3}$)");
  std::smatch m;
  return std::regex_match(name, m, numbers) ? m[1].str() : name;
}

std::vector<std::string> WithoutSequencerNumbers(const std::vector<std::string>& names) {
  std::vector<std::string> stable;
  for (const std::string& name : names) stable.push_back(WithoutSequencerNumbers(name));
  std::vector<std::string> result = stable;
  for (size_t i = 0; i < names.size(); ++i)
    if (std::count(stable.begin(), stable.end(), stable[i]) > 1) result[i] = names[i];
  return result;
}

int FindDeviceEntry(const std::vector<DeviceEntry>& entries, const std::string& name) {
  // Without this, an empty name would match the empty input of an output-only device.
  if (name.empty()) return -1;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].name == name) return static_cast<int>(i);
  // The exact input name goes first over all entries; the name without numbers is tried only when
  // that finds nothing.
  for (const std::string& input : {name, WithoutSequencerNumbers(name)})
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].input == input) return static_cast<int>(i);
  return -1;
}

}  // namespace vexmora
