#pragma once
// A sound file's values as a load reads and checks them, applied nowhere: a second sound to
// listen against what the editor holds.

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramModel.h"
#include "SoundValueTexts.h"

namespace vexmora {

// The "Input" text of every row that carries a value (SoundLineRows), in row order, from the
// file as ReadSoundFile and CheckSoundLines take it; nothing is written or sent. FileError
// naming the file for what cannot be read or does not fit.
SoundValueTexts ReadSoundFileValues(const std::filesystem::path& path, ProgramModel& model);

}  // namespace vexmora
