#pragma once
// A SysExSender that keeps every message, for tests of what the program sends.

#include <cstdint>
#include <vector>

#include "SysExSender.h"

namespace vexmora::test {

class RecordingSender : public SysExSender {
 public:
  std::vector<std::vector<uint8_t>> messages;
  void SendSysEx(const uint8_t* bytes, size_t length) override { messages.emplace_back(bytes, bytes + length); }
};

}  // namespace vexmora::test
