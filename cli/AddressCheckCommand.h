#pragma once
// vexmora-cli verify: checks every address of the definition table that the program record
// places against the instrument on a device, and puts the instrument's sound back.

#include "CliArgs.h"
#include "ProgramModel.h"

namespace vexmora::cli {

extern const char* const kAddressCheckHelp;

// `model` holds the tables of the data folder. Exit status 0 when the check ran to the end
// and the sound is back, whatever it found; 1 when it could not.
int RunAddressCheck(const Args& args, ProgramModel& model);

}  // namespace vexmora::cli
