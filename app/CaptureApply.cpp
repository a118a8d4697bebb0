/*
 * Copies captured addresses into the definition table in memory, tries the result in a copy of the
 * data folder, and replaces the real file only when the data check finds no problem. The returned
 * CaptureApplied tells the outcomes apart: no rows and no problems means nothing differed,
 * problems mean nothing was written, and rows mean the file was replaced.
 */
#include "CaptureApply.h"

#include <chrono>
#include <ctime>

#include "FileIo.h"
#include "IntegerText.h"
#include "ParameterTables.h"
#include "ProgramPaths.h"
#include "StartupFiles.h"
#include "TableFile.h"

namespace vexmora {

namespace fs = std::filesystem;

CaptureApplied ApplyCapture(const fs::path& dataFolder, const Table& SyxGrid, const std::string& stamp) {
  const fs::path definitions = ResolveDataPath(dataFolder, "Data2.dat");
  Table Datagrid = NewDefinitionTable();
  LoadDefinitionTable(Datagrid, definitions);
  CaptureApplied applied;
  const int n = ParameterCount(Datagrid);
  for (int c = 1; c <= SyxGrid.LastRow(); ++c) {
    int32_t r = 0;
    if (!TryReadInteger(SyxGrid.Cell(DefCol::Nr, c), r) || r < 1 || r > n) continue;
    // Number and name must both agree, so a capture made from differently numbered definitions
    // cannot put an address on the wrong row.
    if (SyxGrid.Cell(DefCol::Name, c) != Datagrid.Cell(DefCol::Name, r)) continue;
    if (!IsOptionRow(Datagrid, r) && !IsScalarRow(Datagrid, r)) continue;
    const std::string& one = SyxGrid.Cell(DefCol::Address1, c);
    const std::string& two = SyxGrid.Cell(DefCol::Address2, c);
    // Both cells must hold a valid address; half a pair is not applied.
    if (!AddressCellProblem(one).empty() || !AddressCellProblem(two).empty()) continue;
    // The comparison is with the table as changed so far, so if two capture rows name the same
    // row, the later one wins.
    if (one == Datagrid.Cell(DefCol::Address1, r) && two == Datagrid.Cell(DefCol::Address2, r)) continue;
    Datagrid.SetCell(DefCol::Address1, r, one);
    Datagrid.SetCell(DefCol::Address2, r, two);
    applied.rows.push_back(r);
  }
  if (applied.rows.empty()) return applied;

  // The whole folder is checked as it would be, in a copy beside it.
  const fs::path trial = dataFolder.parent_path() / (dataFolder.filename().string() + ".apply");
  // A trial folder left by an interrupted run would mix old files into the check.
  fs::remove_all(trial);
  fs::copy(dataFolder, trial, fs::copy_options::recursive);
  SaveTableFile(Datagrid, ResolveDataPath(trial, "Data2.dat"));
  applied.problems = CheckDataFolder(trial);
  fs::remove_all(trial);
  if (!applied.problems.empty()) {
    // The rows were collected before the check, so they are cleared to report that none changed.
    applied.rows.clear();
    return applied;
  }
  applied.keptAs = definitions.parent_path() / ("Data2 " + stamp + ".dat");
  // The old file is copied before the save, and a failed copy throws, which leaves the definition
  // table as it was.
  fs::copy_file(definitions, applied.keptAs, fs::copy_options::overwrite_existing);
  SaveTableFile(Datagrid, definitions);
  return applied;
}

std::string FileStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H%M%S", &local);
  return text;
}

}  // namespace vexmora
