#pragma once
// The shipped definition table, option lists and full random list, loaded once for a fuzzer.

#include <cstdlib>

#include "ProgramModel.h"
#include "ProgramPaths.h"
#include "SysExSender.h"

namespace vexmora::fuzz {

// The shipped definition table, option lists, edit table and full random list, loaded once.
struct ShippedTables {
  Table defs = NewDefinitionTable(), options = NewOptionLists(), edit = NewEditTable(), rnd = NewRandomList();
  ShippedTables() {
    ProgramModel loaded(DiscardingOutput());
    LoadProgramTables(loaded, ResolveDataPath(VEXMORA_DATA_DIR, "Data"));
    defs = loaded.Datagrid;
    options = loaded.OptGrid;
    edit = loaded.InputGrid;
    rnd = loaded.RndGrid;
  }
};

// A model of one input's own, on copies of the shipped tables.
struct InputModel {
  ProgramModel model;
  Table &defs = model.Datagrid, &options = model.OptGrid, &edit = model.InputGrid, &rnd = model.RndGrid;
  InputModel(const ShippedTables& shipped, SysExSender& out) : model(out) {
    defs = shipped.defs;
    options = shipped.options;
    edit = shipped.edit;
    rnd = shipped.rnd;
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
