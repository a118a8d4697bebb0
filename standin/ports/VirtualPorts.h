#pragma once
// Which of RtMidi's systems can open the virtual ports the stand-in offers other programs.
// Windows MM cannot, and RtMidi only warns there: the stand-in would say where it is and
// then wait on ports that nobody can see.

#include <RtMidi.h>

#include <optional>
#include <string>

namespace vexmora {

// Why the stand-in cannot run on `api`, or nothing where virtual ports open (ALSA, JACK,
// CoreMIDI).
std::optional<std::string> VirtualPortsRefusal(RtMidi::Api api);

}  // namespace vexmora
