#pragma once
// Sound files written with the definition table's previous shape, before rows moved or were
// added (Moved.dat lists them), read as the table is now. Such a file is told by its number of
// lines: one for each row that carried a value then, and three more.

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramModel.h"
#include "Table.h"

namespace vexmora {

// The lines of a sound file of the previous shape.
size_t FormerSoundFileLineCount(const Table& InputGrid, const Table& MovedGrid);

// `lines` as they are, unless their count is that of the previous shape (and not that of the
// table now): then the same sound in the lines the table takes now, each row's value from the
// line its former row had, a row new since then with its line of `initLines` (the init sound)
// or, where that has none, the edit table's "Input"; line 0, the category and the description
// as they were.
std::vector<std::string> CurrentShapeLines(const std::vector<std::string>& lines, const Table& InputGrid,
                                           const Table& MovedGrid, const std::vector<std::string>& initLines);

// A sound file as a load takes it: no more lines than either shape has, in the shape of the
// table now. The init sound (model.InitSoundFile()) is read only for a file of the previous
// shape. FileOpenError when the file cannot be read.
std::vector<std::string> ReadSoundFile(const std::filesystem::path& path, ProgramModel& model);

}  // namespace vexmora
