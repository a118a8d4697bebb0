#include "SoundFileShapes.h"

#include <algorithm>

#include "Errors.h"
#include "MovedRows.h"
#include "ParameterTables.h"
#include "SoundFile.h"

namespace vexmora {

size_t FormerSoundFileLineCount(const Table& InputGrid, const Table& MovedGrid) {
  return FormerLineRows(MovedGrid, SoundLineRows(InputGrid)).size() + 3;
}

std::vector<std::string> CurrentShapeLines(const std::vector<std::string>& lines, const Table& InputGrid,
                                           const Table& MovedGrid, const std::vector<std::string>& initLines) {
  const std::vector<int> rows = SoundLineRows(InputGrid);
  const std::vector<int> formerRows = FormerLineRows(MovedGrid, rows);
  if (lines.size() != formerRows.size() + 3 || formerRows.size() == rows.size()) return lines;

  std::vector<std::string> current{lines.front()};
  for (size_t k = 0; k < rows.size(); ++k) {
    const auto former = std::find(formerRows.begin(), formerRows.end(), rows[k]);
    if (former != formerRows.end())
      current.push_back(lines[static_cast<size_t>(former - formerRows.begin()) + 1]);
    else if (initLines.size() == rows.size() + 3)
      current.push_back(initLines[k + 1]);
    else
      current.push_back(InputGrid.Cell(EditCol::Input, rows[k]));
  }
  current.push_back(lines[lines.size() - 2]);
  current.push_back(lines.back());
  return current;
}

std::vector<std::string> ReadSoundFile(const std::filesystem::path& path, ProgramModel& model) {
  const Table& MovedGrid = MovedRowsOf(model);
  const size_t former = FormerSoundFileLineCount(model.InputGrid, MovedGrid);
  const std::vector<std::string> lines =
      ReadSoundLines(path, std::max(SoundFileLineCount(model.InputGrid), former));
  if (lines.size() != former) return lines;
  std::vector<std::string> initLines;
  try {
    initLines = ReadSoundLines(model.InitSoundFile());
  } catch (const FileError&) {
    // then the new rows keep what the edit table holds
  }
  return CurrentShapeLines(lines, model.InputGrid, MovedGrid, initLines);
}

}  // namespace vexmora
