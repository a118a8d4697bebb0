#pragma once
// What the stand-in's worker needs of a MIDI system: the whole System Exclusive messages
// received, a way out for its own, and whether the system is still there. One
// implementation speaks to JACK directly, one to RtMidi's virtual ports.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MidiErrors.h"
#include "Wake.h"

namespace vexmora {

// A whole message received, and when its last byte reached the port.
struct ReceivedMessage {
  std::vector<uint8_t> bytes;
  std::chrono::steady_clock::time_point at;
};

class PortSystem {
 public:
  virtual ~PortSystem() = default;
  // "JACK" or "ALSA", and the full names of the two ports as other programs see them.
  virtual std::string SystemName() const = 0;
  virtual std::string InPortName() const = 0;
  virtual std::string OutPortName() const = 0;
  // The next whole message received, oldest first.
  virtual std::optional<ReceivedMessage> TakeReceived() = 0;
  // Hands one message to the output; false when there is no room now (try again later).
  virtual bool Deliver(const std::vector<uint8_t>& bytes) = 0;
  // Whether everything delivered has left the output port.
  virtual bool Drained() = 0;
  // Whether the MIDI system itself went away (the JACK server stopped).
  virtual bool SystemGone() const = 0;
  // What was lost on the way since the last call, as log lines (a message too long, a full buffer).
  virtual std::vector<std::string> TakeTroubles() = 0;
};

// A JACK client of the given name with the ports "MIDI In" and "MIDI Out", or nothing when
// no JACK server answers. `wake` is posted whenever a message arrives or the server goes.
std::unique_ptr<PortSystem> OpenJackPorts(const std::string& clientName, Wake& wake);
// The stand-in cannot offer ports on this system at all (Windows MM has no virtual ports).
class NoVirtualPortsError : public MidiSystemError {
 public:
  using MidiSystemError::MidiSystemError;
};

// RtMidi's ALSA virtual ports of those names. Throws MidiSystemError, NoVirtualPortsError where
// the system cannot open virtual ports.
std::unique_ptr<PortSystem> OpenAlsaPorts(const std::string& clientName, Wake& wake);

}  // namespace vexmora
