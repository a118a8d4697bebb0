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

// Hands every message on to another sender, which the tools change from command to command.
class ForwardingSender : public SysExSender {
 public:
  explicit ForwardingSender(SysExSender& to) : to_(&to) {}
  void SendSysEx(const uint8_t* bytes, size_t length) override { to_->SendSysEx(bytes, length); }
  void SetTarget(SysExSender& to) { to_ = &to; }

 private:
  SysExSender* to_;
};

}  // namespace vexmora
