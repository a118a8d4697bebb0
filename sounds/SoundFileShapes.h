#pragma once
// Sound files written with the definition table's previous shape, before rows moved or were
// added (Moved.dat lists them), read as the table is now. A file is read in the shape it
// fits whole: every value line within its row, then the category and the description. The
// shape of today is tried first; lines after a shape's description are not read, as no
// release read them (a trailing empty line, say).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Errors.h"
#include "ProgramModel.h"
#include "Table.h"

namespace vexmora {

// A sound that fits neither shape, with the first problem of each: "Fits neither the table
// as it is (Line 368 (category): the file ends before this line) nor as it was before the
// rows of Moved.dat moved (Line 272 (Time Mod Slope): '100' is outside 0...2)". A problem
// both shapes share (a line before any moved row) is said once, as the load's check says it.
class SoundShapeError : public Error {
 public:
  SoundShapeError(const std::string& now, const std::string& before)
      : Error(now == before ? now
                            : "Fits neither the table as it is (" + now +
                                  ") nor as it was before the rows of Moved.dat moved (" + before + ")") {}
};

// The lines of a sound file of the previous shape.
size_t FormerSoundFileLineCount(const Table& InputGrid, const Table& MovedGrid);

// The first problem of `lines` as a sound whose value lines are those of `rows` (in file
// order): the SoundLineError text of a value line that does not fit its row, or of the
// category line missing, or the description line where `withDescription`; empty where the
// file fits. Today's shape takes a file without its description, as a load always has (it
// says so once the values are sent); the previous shape's is read into the sound.
std::string SoundShapeProblem(const std::vector<std::string>& lines, const Table& Datagrid,
                              const std::vector<int>& rows, bool withDescription);

// `lines` of the previous shape as the same sound in the lines the table takes now: each
// row's value from the line its former row had, a row new since then with its line of
// `initLines` (the init sound) or, where that has none, the edit table's "Input"; line 0, the
// category and the description as they were. Lines too few for the previous shape, or a
// table without moved rows, leave them as they are.
std::vector<std::string> CurrentShapeLines(const std::vector<std::string>& lines, const Table& InputGrid,
                                           const Table& MovedGrid, const std::vector<std::string>& initLines);

// `lines` as a load takes them: as they are where they fit the table now or where no rows
// moved (the load's check then says what does not fit), through CurrentShapeLines where only
// the previous shape fits, SoundShapeError where neither does. `initLines` is asked only for
// a file of the previous shape.
std::vector<std::string> SoundLinesNow(const std::vector<std::string>& lines, const Table& Datagrid,
                                       const Table& InputGrid, const Table& MovedGrid,
                                       const std::function<std::vector<std::string>()>& initLines);

// A sound file as a load takes it: no more lines than either shape has, through
// SoundLinesNow. The init sound (model.InitSoundFile()) is read only for a file of the
// previous shape. FileOpenError when the file cannot be read.
std::vector<std::string> ReadSoundFile(const std::filesystem::path& path, ProgramModel& model);

}  // namespace vexmora
