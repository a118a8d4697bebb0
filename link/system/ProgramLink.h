#pragma once
// The link the program runs on: its own JACK client where a JACK server answers at start, else
// RtMidi's systems (the ALSA sequencer, Windows, macOS), which reach a JACK server started
// later too. The window and the command-line tool talk through the ports here alone.

#include <memory>
#include <string>

#include "DeviceInquiry.h"
#include "InstrumentAnswers.h"
#include "MidiDeviceWatch.h"
#include "MidiPorts.h"

namespace vexmora {

struct JackLink;
struct RtMidiLink;
class RtMidiInquiry;
class SystemDeviceWatch;

class ProgramLink {
 public:
  explicit ProgramLink(const std::string& clientName = "Vexmora Editor");
  ~ProgramLink();
  ProgramLink(const ProgramLink&) = delete;
  ProgramLink& operator=(const ProgramLink&) = delete;

  // "JACK" or "RtMidi": which link was chosen.
  std::string System() const;
  // The device inquiry and the watch, made when first asked for (the command-line tool needs
  // neither).
  DeviceInquiry& Inquiry();
  MidiDeviceWatch& Watch();

 private:
  const std::string clientName_;
  std::unique_ptr<JackLink> jack_;
  std::unique_ptr<RtMidiLink> rtmidi_;
  std::unique_ptr<RtMidiInquiry> rtmidiInquiry_;
  std::unique_ptr<SystemDeviceWatch> rtmidiWatch_;

 public:
  // The chosen link's ports and the answers they share.
  InstrumentAnswers& answers;
  MidiInputPort& input;
  MidiOutputPort& output;
};

}  // namespace vexmora
