#pragma once
// The shipped definition table, option lists and full random list, loaded once for a fuzzer.

#include <cstdlib>

#include "ProgramTables.h"
#include "ProgramPaths.h"
#include "SysExSender.h"

namespace vexmora::fuzz {

struct ShippedTables : ProgramTables {
  ShippedTables() : ProgramTables(LoadProgramTables(ResolveDataPath(VEXMORA_DATA_DIR, "Data"))) {}
};

// Counts messages and checks each is a well-formed parameter change.
class CheckingSender : public SysExSender {
 public:
  void SendSysEx(const uint8_t* bytes, size_t length) override {
    if (length != 13 || bytes[0] != 0xF0 || bytes[12] != 0xF7) std::abort();
    ++count;
  }
  size_t count = 0;
};

}  // namespace vexmora::fuzz
