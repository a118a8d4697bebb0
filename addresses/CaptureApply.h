#pragma once
// Writes the addresses and field places of a capture table into the definition table and record
// layout: checked as a whole first, the user's old copies kept under dated names, nothing changed
// when the result would not pass the data check. An installed program's shipped tables are never
// written: the result becomes the user's copy, which is read in their place.

#include <filesystem>
#include <string>
#include <vector>

#include "DataCheck.h"
#include "Table.h"

namespace vexmora {

struct CaptureApplied {
  std::vector<int> rows;              // the definition rows whose address changed
  std::vector<int> placed;            // the rows whose field moved in Record.dat
  std::filesystem::path keptAs;        // the old Data2.dat, empty when no address changed or none was kept
  std::filesystem::path layoutKeptAs;  // the old Record.dat, the same for the places
  std::filesystem::path written;       // the folder the changed tables went to
  std::vector<DataProblem> problems;  // what the data check found; then nothing was written
};

// For each capture row whose Nr. and Name are a value row of the definition table and whose
// columns "1" and "2" hold an address, that address; where Byte, Bit and Bits hold whole
// numbers, that place of the row's field in Record.dat. `stamp` names the kept copies
// ("Data2 2026-12-22 141200.dat", "Record 2026-12-22 141200.dat", with "-2", "-3" ... where that
// name is taken); a table that was the shipped one until now is not kept, for the shipped one
// stays as it is. The changed tables are written as one step: both or neither.
CaptureApplied ApplyCapture(const DataFiles& data, const Table& SyxGrid, const std::string& stamp);

// The two steps ApplyCapture is made of, for tables changed another way (an address file):
// the definition table and record layout as the data folder reads them, a stopped apply
// finished first; then the changed tables checked and written, `applied.rows` and
// `applied.placed` naming the rows that differ from those read.
struct TablesToApply {
  Table Datagrid;
  Table LayoutGrid;
};
TablesToApply ReadTablesToApply(const DataFiles& data);
CaptureApplied WriteAppliedTables(const DataFiles& data, const TablesToApply& tables, CaptureApplied applied,
                                  const std::string& stamp);

// "2026-12-22 141200", the local time now, for ApplyCapture.
std::string FileStamp();

}  // namespace vexmora
