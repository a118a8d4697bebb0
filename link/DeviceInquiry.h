#pragma once
// Finding the instrument: the device inquiry sent on every entry of the device list at once,
// in the background, and the entries that answered as the instrument. The program asks through
// RtMidi; window tests use a fake.

#include <functional>
#include <string>
#include <vector>

#include "SysExBytes.h"

namespace vexmora {

// An entry of the device list (named by its input, as the list shows it) that answered.
struct FoundInstrument {
  std::string device;
  InquiryReply reply;
};

class DeviceInquiry {
 public:
  using Done = std::function<void(std::vector<FoundInstrument>)>;
  virtual ~DeviceInquiry() = default;
  // Asks every entry whose input is not named `skip` (the connected one) and calls `done` once,
  // on a thread of the inquiry's, with the entries that answered in list order, within a bounded
  // time. A run started earlier is forgotten: its `done` is not called.
  virtual void Start(const std::string& skip, Done done) = 0;
  // After it returns no `done` is called, nor running.
  virtual void Cancel() = 0;
};

// "Triton (channel 1, version 1.05)": how the device list marks an entry that answered.
std::string InstrumentMark(const InquiryReply& reply);

}  // namespace vexmora
