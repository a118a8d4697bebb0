#pragma once
// vexmora-cli syx2vxf and vxf2syx: a program dump file as a sound file and back, through the
// record layout of the data folder.

#include <filesystem>

#include "CliArgs.h"
#include "ProgramModel.h"

namespace vexmora::cli {

extern const char* const kSyxToSoundHelp;
extern const char* const kSoundToSyxHelp;

// `model` holds the tables of the data folder; the commands write their second file only when
// the first was read and fits.
int SyxToSound(const Args& args, ProgramModel& model);
int SoundToSyx(const Args& args, ProgramModel& model);

}  // namespace vexmora::cli
