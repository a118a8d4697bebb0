#include "CaptureApply.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>

#include "FileIo.h"
#include "FileStep.h"
#include "IntegerText.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "ProgramPaths.h"
#include "RecordLayout.h"
#include "StartupFiles.h"
#include "TableFile.h"

namespace vexmora {

namespace fs = std::filesystem;

namespace {

// The Record.dat row of definition row `r`, or 0.
int LayoutRowOf(const Table& LayoutGrid, const std::string& nr) {
  for (int l = 1; l <= LayoutGrid.LastRow(); ++l)
    if (LayoutGrid.Cell(LayoutCol::Nr, l) == nr) return l;
  return 0;
}

// Writes the capture row's field place into Record.dat's row, when all three cells are
// whole numbers and differ from what the row holds. Whether the place fits is the data check's.
bool ApplyPlace(const Table& SyxGrid, int c, Table& LayoutGrid, int l) {
  static constexpr std::pair<int, int> kCells[] = {
      {CaptureCol::Byte, LayoutCol::Byte}, {CaptureCol::Bit, LayoutCol::Bit}, {CaptureCol::Bits, LayoutCol::Bits}};
  bool differs = false;
  for (const auto& [from, to] : kCells) {
    int32_t value = 0;
    if (!TryReadInteger(SyxGrid.Cell(from, c), value)) return false;
    differs |= SyxGrid.Cell(from, c) != LayoutGrid.Cell(to, l);
  }
  if (!differs) return false;
  for (const auto& [from, to] : kCells) LayoutGrid.SetCell(to, l, SyxGrid.Cell(from, c));
  return true;
}

// Keeps the user's copy `target` as "<stem> <stamp>.dat" before it is replaced, under a name no
// file has ("<stem> <stamp>-2.dat" for a second apply within the second). Nothing to keep, and
// the empty path, where the user has no copy yet.
fs::path KeepCopy(const fs::path& target, const std::string& stem, const std::string& stamp) {
  std::error_code ec;
  if (!fs::is_regular_file(target, ec)) return {};
  const std::string bytes = ReadWholeFile(target);
  for (int n = 1;; ++n) {
    const fs::path kept = target.parent_path() / (stem + " " + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".dat");
    if (fs::exists(kept, ec) || fs::is_symlink(kept, ec)) continue;
    WriteFileReplacing(kept, bytes);
    return kept;
  }
}

}  // namespace

TablesToApply ReadTablesToApply(const DataFiles& data) {
  FinishFileSteps(data.changed);  // an apply that was stopped part-way is finished before this one
  TablesToApply tables{NewDefinitionTable(), Table(LayoutCol::Count, 1)};
  LoadDefinitionTable(tables.Datagrid, data.File("Data2.dat"));
  LoadHeadedTable(tables.LayoutGrid, data.File("Record.dat"), kRecordLayoutHeader);
  return tables;
}

CaptureApplied ApplyCapture(const DataFiles& data, const Table& SyxGrid, const std::string& stamp) {
  TablesToApply tables = ReadTablesToApply(data);
  Table& Datagrid = tables.Datagrid;
  Table& LayoutGrid = tables.LayoutGrid;
  const Table readDatagrid = Datagrid, readLayoutGrid = LayoutGrid;
  // A row the capture names more than once takes its last capture row; it counts once, and only
  // when it ends other than it was read.
  std::vector<int> named;
  std::vector<std::pair<int, int>> placedAt;  // definition row, Record.dat row
  const int n = ParameterCount(Datagrid);
  for (int c = 1; c <= SyxGrid.LastRow(); ++c) {
    int32_t r = 0;
    if (!TryReadInteger(SyxGrid.Cell(DefCol::Nr, c), r) || r < 1 || r > n) continue;
    if (SyxGrid.Cell(DefCol::Name, c) != Datagrid.Cell(DefCol::Name, r)) continue;
    if (!IsOptionRow(Datagrid, r) && !IsScalarRow(Datagrid, r)) continue;
    if (const int l = LayoutRowOf(LayoutGrid, SyxGrid.Cell(DefCol::Nr, c));
        l > 0 && ApplyPlace(SyxGrid, c, LayoutGrid, l))
      placedAt.emplace_back(r, l);
    const std::string& one = SyxGrid.Cell(DefCol::Address1, c);
    const std::string& two = SyxGrid.Cell(DefCol::Address2, c);
    if (!AddressCellProblem(one).empty() || !AddressCellProblem(two).empty()) continue;
    Datagrid.SetCell(DefCol::Address1, r, one);
    Datagrid.SetCell(DefCol::Address2, r, two);
    named.push_back(r);
  }
  CaptureApplied applied;
  const auto once = [](std::vector<int>& rows, int r) {
    if (std::find(rows.begin(), rows.end(), r) == rows.end()) rows.push_back(r);
  };
  for (int r : named)
    for (int col : {int{DefCol::Address1}, int{DefCol::Address2}})
      if (Datagrid.Cell(col, r) != readDatagrid.Cell(col, r)) once(applied.rows, r);
  for (const auto& [r, l] : placedAt)
    for (int col : {int{LayoutCol::Byte}, int{LayoutCol::Bit}, int{LayoutCol::Bits}})
      if (LayoutGrid.Cell(col, l) != readLayoutGrid.Cell(col, l)) once(applied.placed, r);
  return WriteAppliedTables(data, tables, std::move(applied), stamp);
}

CaptureApplied WriteAppliedTables(const DataFiles& data, const TablesToApply& tables, CaptureApplied applied,
                                  const std::string& stamp) {
  if (applied.rows.empty() && applied.placed.empty()) return applied;
  const Table& Datagrid = tables.Datagrid;
  const Table& LayoutGrid = tables.LayoutGrid;

  // The tables are checked as the program will read them next (the shipped ones, every copy the
  // user changed over them, and the result), in a folder beside the user's copies.
  fs::create_directories(data.changed);
  const fs::path trial = WithEnding(data.changed, ".apply");
  fs::remove_all(trial);
  fs::copy(data.shipped, trial, fs::copy_options::recursive);
  if (data.changed != data.shipped)
    fs::copy(data.changed, trial, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  SaveTableFile(Datagrid, ResolveDataPath(trial, "Data2.dat"));
  SaveTableFile(LayoutGrid, ResolveDataPath(trial, "Record.dat"));
  applied.problems = CheckDataFolder(trial);
  fs::remove_all(trial);
  if (!applied.problems.empty()) {
    applied.rows.clear();
    applied.placed.clear();
    return applied;
  }
  applied.written = data.changed;
  // The old copies are kept first, then both tables are replaced as one step (FileStep.h):
  // a stop part-way leaves both old or, at the next start, both new.
  std::vector<FileReplacement> files;
  if (!applied.rows.empty()) {
    applied.keptAs = KeepCopy(data.Target("Data2.dat"), "Data2", stamp);
    files.push_back({data.Target("Data2.dat"), TableFileBytes(Datagrid)});
  }
  if (!applied.placed.empty()) {
    applied.layoutKeptAs = KeepCopy(data.Target("Record.dat"), "Record", stamp);
    files.push_back({data.Target("Record.dat"), TableFileBytes(LayoutGrid)});
  }
  ReplaceFilesTogether(files);
  return applied;
}

std::string FileStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);  // the arguments the other way round
#else
  localtime_r(&now, &local);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H%M%S", &local);
  return text;
}

}  // namespace vexmora
