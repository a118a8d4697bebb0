#pragma once
// Finding the instrument: the device inquiry sent on the entries of the device list at once, in
// the background, and the entries that answered as the instrument. Each entry is asked on the
// ports it names, by their full names. Window tests use a fake.

#include <functional>
#include <string>
#include <vector>

#include "MidiDevices.h"
#include "SysExBytes.h"

namespace vexmora {

// An entry of the device list (by its name) that answered.
struct FoundInstrument {
  std::string device;
  InquiryReply reply;
};

class DeviceInquiry {
 public:
  using Done = std::function<void(std::vector<FoundInstrument>)>;
  virtual ~DeviceInquiry() = default;
  // Asks each entry (each has an input and an output) and calls `done` once, on a thread of the
  // inquiry's, with the entries that answered in their order, within a bounded time. A run
  // started earlier is forgotten: its `done` is not called.
  virtual void Start(std::vector<DeviceEntry> entries, Done done) = 0;
  // After it returns no `done` is called, nor running.
  virtual void Cancel() = 0;
};

// "Triton (channel 1, version 1.05)": how the device list marks an entry that answered.
std::string InstrumentMark(const InquiryReply& reply);

}  // namespace vexmora
