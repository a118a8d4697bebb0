#pragma once
// Errors of the instrument link, with the texts the error box shows.

#include <string>

#include "Errors.h"
#include "MessageErrors.h"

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

// The device or the MIDI system went away while connected: the connection is over.
class DeviceGoneError : public MidiSystemError {
 public:
  using MidiSystemError::MidiSystemError;
};

// The current program dump that a request asked for did not come in time.
class NoDumpError : public Error {
 public:
  NoDumpError(int seconds, int channel)
      : Error("The instrument did not send its sound within " + std::to_string(seconds) +
              (seconds == 1 ? " second" : " seconds") + ". Is its MIDI Out connected, and is it on channel " +
              std::to_string(channel) + "?") {}
};

}  // namespace vexmora
