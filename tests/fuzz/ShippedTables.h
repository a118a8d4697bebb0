#pragma once
// The shipped definition table, option lists and full random list, loaded once for a fuzzer.

#include <cstdlib>

#include "ListTables.h"
#include "ParameterTables.h"
#include "ProgramPaths.h"
#include "SysExSender.h"
#include "TableFile.h"

namespace vexmora::fuzz {

struct ShippedTables {
  Table defs = NewDefinitionTable(), options = NewOptionLists(), edit = NewEditTable(), rnd = NewRandomList();
  ShippedTables() {
    const std::filesystem::path dir = VEXMORA_DATA_DIR;
    LoadTableFile(defs, ResolveDataPath(dir, "Data\\Data2.dat"));
    BuildEditRows(defs, edit);
    WriteRangeTextsAndColours(defs, edit);
    LoadTableFile(options, ResolveDataPath(dir, "Data\\Data1.dat"));
    WriteInitialValues(defs, options, edit);
    LoadTableFile(rnd, ResolveDataPath(dir, "data\\All.rnd"));
  }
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
