#pragma once
// Errors of the MIDI ports, with the texts the error box shows.

#include <string>

#include "Errors.h"

namespace vexmora {

class DeviceOpenChangeError : public Error {
 public:
  DeviceOpenChangeError() : Error("Change to DeviceID while device was open") {}
};

class InvalidDeviceError : public Error {
 public:
  InvalidDeviceError() : Error("Invalid device ID") {}
};

// A failure the MIDI system reported, with its own text.
class MidiSystemError : public Error {
 public:
  explicit MidiSystemError(const std::string& text) : Error(text) {}
};

}  // namespace vexmora
