#pragma once
// Writes the addresses and field places of a capture table into a data folder's definition
// table and record layout: checked as a whole first, the old tables kept under dated names,
// nothing changed when the result would not pass the data check.

#include <filesystem>
#include <string>
#include <vector>

#include "DataCheck.h"
#include "Table.h"

namespace vexmora {

struct CaptureApplied {
  std::vector<int> rows;              // the definition rows whose address changed
  std::vector<int> placed;            // the rows whose field moved in Record.dat
  std::filesystem::path keptAs;       // the old Data2.dat, empty when no address changed
  std::filesystem::path layoutKeptAs;  // the old Record.dat, empty when no field moved
  std::vector<DataProblem> problems;  // what the data check found; then nothing was written
};

// For each capture row whose Nr. and Name are a value row of the definition table and whose
// columns "1" and "2" hold an address, that address; where Byte, Bit and Bits hold whole
// numbers, that place of the row's field in Record.dat. `stamp` names the kept copies
// ("Data2 2026-12-22 141200.dat", "Record 2026-12-22 141200.dat").
CaptureApplied ApplyCapture(const std::filesystem::path& dataFolder, const Table& SyxGrid, const std::string& stamp);

// "2026-12-22 141200", the local time now, for ApplyCapture.
std::string FileStamp();

}  // namespace vexmora
