#pragma once
// A copy of the shipped data folder (VEXMORA_DATA_DIR) that a test may damage, with a way to
// change one of its tables.

#include <filesystem>
#include <functional>

#include "ListTables.h"
#include "ParameterTables.h"
#include "RecordLayout.h"
#include "TableFile.h"
#include "TempDir.h"

namespace vexmora::test {

struct DataCopy {
  TempDir dir;
  std::filesystem::path data;
  DataCopy() : data(dir / "Data") {
    std::filesystem::copy(std::filesystem::path(VEXMORA_DATA_DIR) / "Data", data,
                          std::filesystem::copy_options::recursive);
  }
  void EditDefinitions(const std::function<void(Table&)>& change) { Edit("Data2.dat", NewDefinitionTable(), change); }
  void EditRandomList(const std::function<void(Table&)>& change) { Edit("All.rnd", Table(RndCol::Count, 1), change); }
  void EditLayout(const std::function<void(Table&)>& change) { Edit("Record.dat", Table(LayoutCol::Count, 1), change); }
  void Edit(const char* name, Table table, const std::function<void(Table&)>& change) {
    LoadTableFile(table, data / name);
    change(table);
    SaveTableFile(table, data / name);
  }
};

}  // namespace vexmora::test
