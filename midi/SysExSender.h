#pragma once
// Where parameter changes go: the MIDI output port, or a recorder in tests.

#include <cstddef>
#include <cstdint>

namespace vexmora {

class SysExSender {
 public:
  virtual ~SysExSender() = default;
  // Takes a copy of the bytes and returns without waiting for them to leave.
  virtual void SendSysEx(const uint8_t* bytes, size_t length) = 0;
};

}  // namespace vexmora
