#pragma once
// The commands that talk with the instrument open both ports of one device entry the same way.

#include "MidiErrors.h"
#include "RtMidiLink.h"

namespace vexmora::cli {

// Opens input and output `device` of the link, the input started and listening on `channel`.
// Throws MidiSystemError with the system's reason when a port does not open.
inline void OpenInstrument(RtMidiLink& link, int device, int channel) {
  link.input.SetChannel(channel);
  link.input.SetDeviceID(device);
  if (!link.input.Open()) throw MidiSystemError(link.input.OpenError());
  link.input.Start();
  link.output.SetDeviceID(device);
  if (!link.output.Open()) throw MidiSystemError(link.output.OpenError());
}

}  // namespace vexmora::cli
