/*
 * Decides whether a sound file's lines follow the table's present row order or the one before rows
 * moved, and rearranges the older kind into the present order. ReadSoundFile reads enough lines
 * for either shape and hands them to SoundLinesNow, which tests both with SoundShapeProblem and
 * calls CurrentShapeLines only when the former one alone fits. Both shapes are lists of today's
 * row numbers, so one check serves for both.
 */
#include "SoundFileShapes.h"

#include <algorithm>

#include "MovedRows.h"
#include "ParameterTables.h"
#include "SoundFile.h"

namespace vexmora {

size_t FormerSoundFileLineCount(const Table& InputGrid, const Table& MovedGrid) {
  return FormerLineRows(MovedGrid, SoundLineRows(InputGrid)).size() + 3;
}

std::string SoundShapeProblem(const std::vector<std::string>& lines, const Table& Datagrid,
                              const std::vector<int>& rows, bool withDescription) {
  try {
    // Only a line that does not fit becomes text; a ConversionError from a Low or High cell goes
    // on to the caller.
    CheckSoundLines(lines, Datagrid, rows);
  } catch (const SoundLineError& e) {
    return e.what();
  }
  const size_t category = rows.size() + 1;
  if (lines.size() <= category) return SoundLineError(category, "category", "the file ends before this line").what();
  if (withDescription && lines.size() <= category + 1)
    return SoundLineError(category + 1, "description", "the file ends before this line").what();
  return "";
}

std::vector<std::string> CurrentShapeLines(const std::vector<std::string>& lines, const Table& InputGrid,
                                           const Table& MovedGrid, const std::vector<std::string>& initLines) {
  const std::vector<int> rows = SoundLineRows(InputGrid);
  const std::vector<int> formerRows = FormerLineRows(MovedGrid, rows);
  if (lines.size() < formerRows.size() + 3 || formerRows == rows) return lines;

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
  current.push_back(lines[formerRows.size() + 1]);
  current.push_back(lines[formerRows.size() + 2]);
  return current;
}

std::vector<std::string> SoundLinesNow(const std::vector<std::string>& lines, const Table& Datagrid,
                                       const Table& InputGrid, const Table& MovedGrid,
                                       const std::function<std::vector<std::string>()>& initLines) {
  const std::vector<int> rows = SoundLineRows(InputGrid);
  const std::vector<int> formerRows = FormerLineRows(MovedGrid, rows);
  if (formerRows == rows) return lines;
  // A missing description is let pass here, so such a file still loads in today's shape instead of
  // being tried as a former one.
  const std::string now = SoundShapeProblem(lines, Datagrid, rows, false);
  if (now.empty()) return lines;
  const std::string before = SoundShapeProblem(lines, Datagrid, formerRows, true);
  if (!before.empty()) throw SoundShapeError(now, before);
  return CurrentShapeLines(lines, InputGrid, MovedGrid, initLines());
}

std::vector<std::string> ReadSoundFile(const std::filesystem::path& path, ProgramModel& model) {
  const Table& MovedGrid = MovedRowsOf(model);
  const size_t former = FormerSoundFileLineCount(model.InputGrid, MovedGrid);
  // The shape is not known until the lines are checked, so the longer of the two sets the limit.
  const std::vector<std::string> lines =
      ReadSoundLines(path, std::max(SoundFileLineCount(model.InputGrid), former));
  return SoundLinesNow(lines, model.Datagrid, model.InputGrid, MovedGrid, [&] {
    try {
      return ReadSoundLines(model.InitSoundFile());
    } catch (const FileError&) {
      return std::vector<std::string>{};  // then the new rows keep what the edit table holds
    }
  });
}

}  // namespace vexmora
