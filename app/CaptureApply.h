#pragma once
// Writes the addresses of a capture table into a data folder's definition table: checked as
// a whole first, the old table kept under a dated name, nothing changed when the result would
// not pass the data check.

#include <filesystem>
#include <string>
#include <vector>

#include "DataCheck.h"
#include "Table.h"

namespace vexmora {

struct CaptureApplied {
  std::vector<int> rows;              // the definition rows whose address changed
  std::filesystem::path keptAs;       // the old Data2.dat, empty when nothing changed
  std::vector<DataProblem> problems;  // what the data check found; then nothing was written
};

// For each capture row whose Nr. and Name are a value row of the definition table and whose
// columns "1" and "2" hold an address, that address. `stamp` names the kept copy
// ("Data2 2026-12-22 141200.dat").
CaptureApplied ApplyCapture(const std::filesystem::path& dataFolder, const Table& SyxGrid, const std::string& stamp);

// "2026-12-22 141200", the local time now, for ApplyCapture.
std::string FileStamp();

}  // namespace vexmora
