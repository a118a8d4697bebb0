#pragma once
// The MIDI output port over RtMidi, with its own paced queue and sender thread.

#include <memory>
#include <optional>
#include <string>

#include "InstrumentAnswers.h"
#include "MidiPorts.h"
#include "PacedSender.h"
#include "RtMidiApis.h"
#include "WatchedAlsaConnection.h"

namespace vexmora {

class RtMidiOutput : public MidiOutputPort {
 public:
  // How long closing waits for the message on the wire, which takes microseconds.
  static constexpr std::chrono::milliseconds kStopLimit{200};

  // Lists the output devices.
  RtMidiOutput(std::string clientName, InstrumentAnswers& answers, Pacing pacing = {});
  ~RtMidiOutput() override;

  std::vector<std::string> ListDevices() override;
  void SetDevice(const std::string& port) override;
  std::string Device() const override { return device_; }
  bool Open() override;
  std::string OpenError() const override { return openError_; }
  size_t Close() override;
  // Hands the objects that list the devices to the background closing, at the program's end.
  void ReleaseDevices() { lister_.Release(); }
  // The sequencer's watch, which tells an ALSA connection that broke; none stops watching.
  void WatchConnectionsWith(AlsaAnnounceWatch* watch);
  bool ConnectionLost() const override { return IsOpen() && watched_.Lost(); }
  bool IsOpen() const override { return sender_ != nullptr; }
  OutputStats Stats() const override;
  std::optional<SendFailure> TakeFailure() override;
  std::vector<Refusal> TakeRefusals() override;
  void SendSysEx(const uint8_t* bytes, size_t length) override;

 private:
  // The open device and what watches it, shared with the sender's wire.
  struct Connection;

  const std::string clientName_;
  InstrumentAnswers& answers_;
  const Pacing pacing_;
  DeviceLister<RtMidiOut> lister_{clientName_};
  std::vector<MidiDeviceRef> devices_;  // as last listed: which system each port is on
  std::string device_;
  std::string openError_;
  std::shared_ptr<Connection> connection_;
  AlsaAnnounceWatch* alsaWatch_ = nullptr;
  WatchedAlsaConnection watched_;
  std::unique_ptr<PacedSender> sender_;
  uint64_t sentBefore_ = 0;
  uint64_t failedBefore_ = 0;
  uint64_t timeoutsBefore_ = 0;
};

}  // namespace vexmora
