/*
 * Decides by a fixed list of three APIs, without opening a port, and builds the refusal's text for
 * the others, with its own wording for RtMidi's dummy.
 */
#include "VirtualPorts.h"

namespace vexmora {

std::optional<std::string> VirtualPortsRefusal(RtMidi::Api api) {
  if (api == RtMidi::LINUX_ALSA || api == RtMidi::UNIX_JACK || api == RtMidi::MACOSX_CORE) return std::nullopt;
  const std::string name = api == RtMidi::RTMIDI_DUMMY ? "no MIDI system" : RtMidi::getApiDisplayName(api);
  return "The stand-in needs virtual MIDI ports for other programs to connect to, and " + name +
         " cannot open them: run it where a JACK server runs, or on Linux (ALSA) or macOS (CoreMIDI).";
}

}  // namespace vexmora
