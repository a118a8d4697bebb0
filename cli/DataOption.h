#pragma once
// The tables a command of the companion reads: those of --data DIR (a program folder or a data
// folder), else the program's own as the editor reads them, the user's changed copies included.

#include "CliArgs.h"
#include "ProgramFolders.h"

namespace vexmora::cli {

DataFiles DataOf(const Args& args);

}  // namespace vexmora::cli
