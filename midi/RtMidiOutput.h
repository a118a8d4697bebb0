#pragma once
// The MIDI output port over RtMidi, with its own paced queue and sender thread.

#include <memory>
#include <optional>
#include <string>

#include "InstrumentAnswers.h"
#include "MidiPorts.h"
#include "PacedSender.h"
#include "RtMidiApis.h"

namespace vexmora {

class RtMidiOutput : public MidiOutputPort {
 public:
  // How long closing waits for queued messages to leave.
  static constexpr std::chrono::seconds kCloseDrainLimit{5};
  // How many messages leave between two looks at whether the device is still there. RtMidi's
  // JACK output waits without end for room in its buffer once the server is gone; the buffer
  // holds several hundred messages, so looking this often means it never fills.
  static constexpr int kCheckEvery = 100;

  RtMidiOutput(std::string clientName, const InstrumentAnswers& answers, Pacing pacing = {});
  ~RtMidiOutput() override;

  int DeviceCount() const override;
  void SetDeviceID(int id) override;
  std::string ProductName() const override { return productName_; }
  bool Open() override;
  std::string OpenError() const override { return openError_; }
  size_t Close() override;
  bool IsOpen() const override { return sender_ != nullptr; }
  OutputStats Stats() const override;
  void SendSysEx(const uint8_t* bytes, size_t length) override;

 private:
  void Wire(const std::vector<uint8_t>& message);
  // The device list as the system has it now, through clients of its own.
  std::vector<MidiDeviceRef> Devices() const;
  // Whether the server still answers and the device is still in its list.
  bool DeviceStillThere();

  const std::string clientName_;
  const InstrumentAnswers& answers_;
  const Pacing pacing_;
  std::optional<MidiDeviceRef> device_;  // none: the system's mapper, which this platform lacks
  std::string productName_;
  std::string openError_;
  ApiPort<RtMidiOut> port_{};
  std::unique_ptr<PacedSender> sender_;
  int sinceCheck_ = 0;  // sender thread only
  bool gone_ = false;   // sender thread only
  uint64_t sentBefore_ = 0;
  uint64_t failedBefore_ = 0;
};

}  // namespace vexmora
