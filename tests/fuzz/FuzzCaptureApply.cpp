// Apply of a capture table of any text to a copy of the shipped data folder: what it refuses
// writes nothing; what it writes passes the data check as the program reads it next, holds
// the capture's addresses in the rows it names, and applying the same table again changes
// nothing.
#include <cstdint>
#include <cstdlib>

#include "CaptureApply.h"
#include "DataCheck.h"
#include "FuzzFiles.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "ProgramPaths.h"
#include "StartupFiles.h"
#include "TableFile.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vexmora;
  static const DataFiles files = [] {
    const fs::path shipped = fuzz::ScratchFolder() / "shipped";
    fs::copy(ResolveDataPath(VEXMORA_DATA_DIR, "Data"), shipped, fs::copy_options::recursive);
    DataFiles d;
    d.shipped = shipped;
    d.changed = fuzz::ScratchFolder() / "changed";
    return d;
  }();
  fs::remove_all(files.changed);
  Table SyxGrid = NewCaptureTable();
  ReadTableFileText(SyxGrid, fuzz::Text(data, size));
  AddCaptureColumns(SyxGrid);
  const CaptureApplied applied = ApplyCapture(files, SyxGrid, "stamp");
  const bool wrote = !applied.rows.empty() || !applied.placed.empty();
  if (!applied.problems.empty() && wrote) std::abort();
  if (!wrote) {
    if (fs::exists(files.changed) && !fs::is_empty(files.changed)) std::abort();
    return 0;
  }
  if (!applied.keptAs.empty() || !applied.layoutKeptAs.empty()) std::abort();  // nothing was there to keep
  if (!CheckDataFolder(files).empty()) std::abort();
  Table Datagrid = NewDefinitionTable();
  LoadDefinitionTable(Datagrid, files.File("Data2.dat"));
  for (int r : applied.rows) {
    bool found = false;
    for (int c = 1; c <= SyxGrid.LastRow() && !found; ++c)
      found = SyxGrid.Cell(DefCol::Nr, c) == Datagrid.Cell(DefCol::Nr, r) &&
              SyxGrid.Cell(DefCol::Address1, c) == Datagrid.Cell(DefCol::Address1, r) &&
              SyxGrid.Cell(DefCol::Address2, c) == Datagrid.Cell(DefCol::Address2, r);
    if (!found) std::abort();
  }
  const CaptureApplied again = ApplyCapture(files, SyxGrid, "again");
  if (!again.rows.empty() || !again.placed.empty() || !again.problems.empty()) std::abort();
  return 0;
}
