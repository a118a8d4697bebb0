#pragma once
// The program's two real ports and the answers they share.

#include "InstrumentAnswers.h"
#include "RtMidiApis.h"
#include "RtMidiInput.h"
#include "RtMidiOutput.h"

namespace vexmora {

struct RtMidiLink {
  // How long the program's end waits for its ports to close in the background.
  static constexpr std::chrono::seconds kClosingLimit{2};

  explicit RtMidiLink(const std::string& clientName, RtMidiJack jack, Pacing pacing = {})
      : input(clientName, &answers, jack), output(clientName, answers, jack, pacing) {}
  ~RtMidiLink() {
    output.Close();
    input.Close();
    output.ReleaseDevices();
    input.ReleaseDevices();
    WaitForClosing(kClosingLimit);
  }
  RtMidiLink(const RtMidiLink&) = delete;
  RtMidiLink& operator=(const RtMidiLink&) = delete;

  InstrumentAnswers answers;
  RtMidiInput input;
  RtMidiOutput output;
};

}  // namespace vexmora
