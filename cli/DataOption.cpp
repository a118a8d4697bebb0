/*
 * Picks the table files a command works on: a folder given by --data replaces the program's own.
 */
#include "DataOption.h"

#include "DataCheck.h"
#include "ProgramPaths.h"

namespace vexmora::cli {

DataFiles DataOf(const Args& args) {
  if (args.Has("data")) return DataFilesIn(FindDataFolder(Args::PathOf(args.options.at("data"))));
  return DataFilesOf(FoldersOfProgramIn(ExecutableDir()));
}

}  // namespace vexmora::cli
