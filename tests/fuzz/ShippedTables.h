#pragma once
// The shipped definition table, option lists and full random list, loaded once for a fuzzer.

#include <cstdlib>

#include "ProgramModel.h"
#include "ProgramPaths.h"
#include "RecordLayout.h"
#include "SysExSender.h"

namespace vexmora::fuzz {

// The shipped definition table, option lists, edit table and full random list, loaded once.
struct ShippedTables {
  Table Datagrid = NewDefinitionTable(), OptGrid = NewOptionLists(), InputGrid = NewEditTable(),
        RndGrid = NewRandomList();
  DataFiles Data;
  RecordLayout Layout;
  ShippedTables() {
    ProgramModel loaded(DiscardingOutput());
    LoadProgramTables(loaded, ResolveDataPath(VEXMORA_DATA_DIR, "Data"));
    Datagrid = loaded.Datagrid;
    OptGrid = loaded.OptGrid;
    InputGrid = loaded.InputGrid;
    RndGrid = loaded.RndGrid;
    Data = loaded.Data;
    Layout = LoadRecordLayout(loaded.LayoutFile(), Datagrid);
  }
};

// A model of one input's own, on copies of the shipped tables.
struct InputModel {
  ProgramModel model;
  Table &Datagrid = model.Datagrid, &OptGrid = model.OptGrid, &InputGrid = model.InputGrid, &RndGrid = model.RndGrid;
  InputModel(const ShippedTables& shipped, SysExSender& out) : model(out) {
    Datagrid = shipped.Datagrid;
    OptGrid = shipped.OptGrid;
    InputGrid = shipped.InputGrid;
    RndGrid = shipped.RndGrid;
    model.Data = shipped.Data;
    model.Layout = shipped.Layout;  // read once, not from the file for each input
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
