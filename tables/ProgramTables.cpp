#include "ProgramTables.h"

#include "ProgramPaths.h"
#include "TableFile.h"

namespace vexmora {

ProgramTables LoadProgramTables(const std::filesystem::path& dataFolder) {
  ProgramTables t;
  LoadTableFile(t.defs, ResolveDataPath(dataFolder, "Data2.dat"));
  BuildEditRows(t.defs, t.edit);
  WriteRangeTextsAndColours(t.defs, t.edit);
  LoadTableFile(t.options, ResolveDataPath(dataFolder, "Data1.dat"));
  WriteInitialValues(t.defs, t.options, t.edit);
  LoadTableFile(t.rnd, ResolveDataPath(dataFolder, "All.rnd"));
  return t;
}

}  // namespace vexmora
