#pragma once
// The MIDI output port over RtMidi, with its own paced queue and sender thread.

#include <memory>
#include <optional>
#include <string>

#include "InstrumentAnswers.h"
#include "MidiPorts.h"
#include "PacedOutput.h"
#include "PacedSender.h"
#include "RtMidiApis.h"
#include "WatchedAlsaConnection.h"

namespace vexmora {

class RtMidiOutput : public PacedOutput {
 public:
  // Lists the output devices.
  RtMidiOutput(std::string clientName, InstrumentAnswers& answers, RtMidiJack jack, Pacing pacing = {});
  ~RtMidiOutput() override;

  std::vector<std::string> ListDevices() override;
  // Hands the objects that list the devices to the background closing, at the program's end.
  void ReleaseDevices() { lister_.Release(); }
  // The sequencer's watch, which tells an ALSA connection that broke; none stops watching.
  void WatchConnectionsWith(AlsaAnnounceWatch* watch);
  bool ConnectionLost() const override { return IsOpen() && watched_.Lost(); }

 private:
  // The open device and what watches it, shared with the sender's wire.
  struct Connection;

  std::optional<PacedSender::Wire> OpenWire(const std::string& device, std::string& error) override;
  void CloseWire() override;

  const std::string clientName_;
  DeviceLister<RtMidiOut> lister_;
  std::vector<MidiDeviceRef> devices_;  // as last listed: which system each port is on
  std::shared_ptr<Connection> connection_;
  AlsaAnnounceWatch* alsaWatch_ = nullptr;
  WatchedAlsaConnection watched_;
};

}  // namespace vexmora
