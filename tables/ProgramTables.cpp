/*
 * Loads the definitions first, as the edit rows are built from them, and the option lists before
 * the initial values that use them; a definition cell that fails to convert is reported with its
 * file and line.
 */
#include "ProgramTables.h"

#include "ProgramPaths.h"
#include "StartupFiles.h"

namespace vexmora {

ProgramTables LoadProgramTables(const std::filesystem::path& dataFolder) {
  ProgramTables t;
  const TableSource defs{t.defs, ResolveDataPath(dataFolder, "Data2.dat"), kDefinitionHeader};
  LoadDefinitionTable(t.defs, defs.path);
  BuildEditRows(t.defs, t.edit);
  RunNamingCells({defs}, [&] { WriteRangeTextsAndColours(t.defs, t.edit); });
  LoadOptionLists(t.options, ResolveDataPath(dataFolder, "Data1.dat"));
  RunNamingCells({defs}, [&] { WriteInitialValues(t.defs, t.options, t.edit); });
  LoadFullRandomList(t.rnd, ResolveDataPath(dataFolder, "All.rnd"));
  return t;
}

}  // namespace vexmora
