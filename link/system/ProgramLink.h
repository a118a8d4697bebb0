#pragma once
// The link the program runs on: the program's own JACK client, which finds a server started
// later by itself, joined with RtMidi's other systems (the ALSA sequencer, Windows, macOS).
// RtMidi is not asked for JACK. The window and the command-line tool talk through the ports
// here alone.

#include <memory>
#include <string>

#include "DeviceInquiry.h"
#include "InstrumentAnswers.h"
#include "JoinedInquiry.h"
#include "JoinedPorts.h"
#include "MidiDeviceWatch.h"
#include "MidiPorts.h"

namespace vexmora {

class JackSession;
class JackInput;
class JackOutput;
class JackInquiry;
class RtMidiInput;
class RtMidiOutput;
class RtMidiInquiry;
class SystemDeviceWatch;

class ProgramLink {
 public:
  // How long the program's end waits for RtMidi's ports to close in the background.
  static constexpr std::chrono::seconds kClosingLimit{2};

  explicit ProgramLink(const std::string& clientName = "Vexmora Editor");
  ~ProgramLink();
  ProgramLink(const ProgramLink&) = delete;
  ProgramLink& operator=(const ProgramLink&) = delete;

  // "JACK" while a JACK server answers, else "RtMidi".
  std::string System() const;
  // The device inquiry and the watch, made when first asked for (the command-line tool needs
  // neither).
  DeviceInquiry& Inquiry() { return *inquiry_; }
  MidiDeviceWatch& Watch();

 private:
  const std::string clientName_;
  InstrumentAnswers answers_;  // what both systems' inputs hear, for both outputs
  std::unique_ptr<JackSession> session_;
  std::unique_ptr<JackInput> jackIn_;
  std::unique_ptr<JackOutput> jackOut_;
  std::unique_ptr<JackInquiry> jackInquiry_;
  std::unique_ptr<RtMidiInput> rtIn_;
  std::unique_ptr<RtMidiOutput> rtOut_;
  std::unique_ptr<RtMidiInquiry> rtInquiry_;
  std::unique_ptr<SystemDeviceWatch> rtWatch_;
  std::unique_ptr<JoinedWatch> watch_;
  JoinedInput input_;
  JoinedOutput output_;
  std::unique_ptr<JoinedInquiry> inquiry_;  // holds the systems' inquiries it started

 public:
  // The joined ports and the answers they share.
  InstrumentAnswers& answers;
  MidiInputPort& input;
  MidiOutputPort& output;
};

}  // namespace vexmora
