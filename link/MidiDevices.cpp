#include "MidiDevices.h"

#include <algorithm>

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

DevicePorts& PortsOf(std::vector<DevicePorts>& devices, const std::string& port) {
  const std::string device = DeviceOfPort(port);
  auto found = std::find_if(devices.begin(), devices.end(), [&](const DevicePorts& d) { return d.device == device; });
  if (found != devices.end()) return *found;
  devices.push_back({device, {}, {}});
  return devices.back();
}

}  // namespace

std::string DeviceOfPort(const std::string& port) {
  const size_t colon = port.find(':');
  return colon == std::string::npos || colon == 0 ? port : port.substr(0, colon);
}

std::vector<DeviceEntry> PairDevices(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs) {
  std::vector<DevicePorts> devices;
  for (const std::string& port : inputs) PortsOf(devices, port).inputs.push_back(port);
  for (const std::string& port : outputs) PortsOf(devices, port).outputs.push_back(port);
  std::vector<DeviceEntry> entries;
  for (const DevicePorts& d : devices) {
    const size_t n = std::max(d.inputs.size(), d.outputs.size());
    for (size_t k = 0; k < n; ++k) {
      DeviceEntry entry{d.device, k < d.inputs.size() ? d.inputs[k] : "", k < d.outputs.size() ? d.outputs[k] : ""};
      if (n > 1) {
        std::string ports;
        for (const std::string* p : {&entry.input, &entry.output})
          if (!p->empty()) ports += (ports.empty() ? "" : " / ") + PortPart(*p);
        entry.name += " (" + ports + ")";
      }
      entries.push_back(std::move(entry));
    }
  }
  return entries;
}

int FindDeviceEntry(const std::vector<DeviceEntry>& entries, const std::string& name) {
  if (name.empty()) return -1;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].name == name) return static_cast<int>(i);
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].input == name) return static_cast<int>(i);
  return -1;
}

}  // namespace vexmora
