// The moved-rows table (Moved.dat) over any text, against the shipped tables: it loads or
// names the file it refuses; one that passes the data check maps rows both ways alike, and a
// sound file of the previous shape comes out in the rows of the table now, each row with the
// value its former row had.
#include <cstdint>
#include <cstdlib>
#include <set>

#include "Errors.h"
#include "FuzzFiles.h"
#include "MovedRows.h"
#include "MovedRowsCheck.h"
#include "ShippedTables.h"
#include "SoundFile.h"
#include "SoundFileShapes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vexmora;
  static const fuzz::ShippedTables shipped;
  static const std::vector<int> rows = SoundLineRows(shipped.InputGrid);
  const std::filesystem::path file = fuzz::ScratchFile("Moved.dat", fuzz::Text(data, size));
  Table MovedGrid;
  try {
    MovedGrid = LoadMovedRows(file);
  } catch (const FileError& e) {
    if (std::string(e.what()).find("Moved.dat") == std::string::npos) std::abort();
    return 0;
  }
  const std::vector<int> former = FormerLineRows(MovedGrid, rows);
  if (former.size() > rows.size()) std::abort();
  const std::set<int> rowSet(rows.begin(), rows.end());
  if (std::set<int>(former.begin(), former.end()).size() != former.size()) std::abort();
  for (int r : former)
    if (!rowSet.count(r)) std::abort();
  if (!CheckMovedRows(MovedGrid, shipped.Datagrid, shipped.InputGrid).empty()) return 0;

  for (int r : rows)
    if (const int then = FormerRowOf(MovedGrid, r); then != 0 && RowNowOf(MovedGrid, then) != r) std::abort();
  std::vector<std::string> lines{kSoundFileMark};
  for (int r : former) lines.push_back("v" + std::to_string(r));
  lines.push_back("category");
  lines.push_back("description");
  if (lines.size() != FormerSoundFileLineCount(shipped.InputGrid, MovedGrid)) std::abort();
  const std::vector<std::string> now = CurrentShapeLines(lines, shipped.InputGrid, MovedGrid, {});
  if (now.size() != rows.size() + 3 || now.back() != "description" || now[now.size() - 2] != "category") std::abort();
  const std::set<int> formerSet(former.begin(), former.end());
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = rows[i];
    const std::string& expected =
        formerSet.count(r) ? "v" + std::to_string(r) : shipped.InputGrid.Cell(EditCol::Input, r);
    if (now[i + 1] != expected) std::abort();
  }
  return 0;
}
