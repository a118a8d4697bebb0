#pragma once
// The program's two real ports and the answers they share.

#include "InstrumentAnswers.h"
#include "RtMidiApis.h"
#include "RtMidiInput.h"
#include "RtMidiOutput.h"

namespace vexmora {

struct RtMidiLink {
  explicit RtMidiLink(const std::string& clientName = kMidiClientName, Pacing pacing = {})
      : input(clientName, &answers), output(clientName, answers, pacing) {}
  InstrumentAnswers answers;
  RtMidiInput input;
  RtMidiOutput output;
};

}  // namespace vexmora
