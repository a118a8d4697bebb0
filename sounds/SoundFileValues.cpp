/*
 * Runs a sound file through the load's reading and checking and hands back its value texts alone.
 */
#include "SoundFileValues.h"

#include "FileIo.h"
#include "SoundFile.h"
#include "SoundFileShapes.h"

namespace vexmora {

SoundValueTexts ReadSoundFileValues(const std::filesystem::path& path, ProgramModel& model) {
  return NamingFile(path, [&] {
    const std::vector<std::string> lines = ReadSoundFile(path, model);
    CheckSoundLines(lines, model.Datagrid, model.InputGrid);
    const size_t count = SoundLineRows(model.InputGrid).size();  // the check gave each its line
    return SoundValueTexts(lines.begin() + 1, lines.begin() + 1 + static_cast<std::ptrdiff_t>(count));
  });
}

}  // namespace vexmora
