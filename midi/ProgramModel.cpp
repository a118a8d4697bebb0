/*
 * Fills a model's tables from a data folder and sends single values from them. Loading runs in a
 * fixed order, because later tables are written from earlier ones; the layout and moved-rows files
 * are only noted as paths. The moved rows are read on first request and then kept in the model.
 */
#include "ProgramModel.h"

#include "MovedRows.h"
#include "ParamChange.h"
#include "ProgramPaths.h"
#include "StartupFiles.h"
#include "ValueCodes.h"

namespace vexmora {

bool SendValue(ProgramModel& model, int row, int32_t value) {
  // The code is stored before the send, so it stays in LastValueCode even when the send throws.
  if (IsOptionRow(model.Datagrid, row))
    model.LastValueCode = EncodeOption(value);
  else if (IsScalarRow(model.Datagrid, row))
    model.LastValueCode = EncodeScalar(value);
  else
    return false;
  SendParamChange(model.Datagrid, row, model.LastValueCode, model.Channel, model.out);
  return true;
}

void LoadProgramTables(ProgramModel& model, const std::filesystem::path& dataFolder) {
  const TableSource definitionFile{model.Datagrid, ResolveDataPath(dataFolder, "Data2.dat"), kDefinitionHeader};
  LoadDefinitionTable(model.Datagrid, definitionFile.path);
  // The edit rows are built from the definition table, so that has to be loaded first.
  BuildEditRows(model.Datagrid, model.InputGrid);
  RunNamingCells({definitionFile}, [&] { WriteRangeTextsAndColours(model.Datagrid, model.InputGrid); });
  LoadOptionLists(model.OptGrid, ResolveDataPath(dataFolder, "Data1.dat"));
  // Initial values draw on the option lists as well, hence their place after LoadOptionLists.
  RunNamingCells({definitionFile}, [&] { WriteInitialValues(model.Datagrid, model.OptGrid, model.InputGrid); });
  LoadFullRandomList(model.RndGrid, ResolveDataPath(dataFolder, "All.rnd"));
  model.LayoutFile = ResolveDataPath(dataFolder, "Record.dat");
  model.MovedFile = ResolveDataPath(dataFolder, "Moved.dat");
  model.InitSoundFile = ResolveDataPath(dataFolder, "init.vxf");
}

const Table& MovedRowsOf(ProgramModel& model) {
  // If the load throws, Moved stays empty and the next call tries again.
  if (!model.Moved) model.Moved = LoadMovedRows(model.MovedFile);
  return *model.Moved;
}

void ReloadAddressTables(ProgramModel& model, const std::filesystem::path& dataFolder) {
  LoadDefinitionTable(model.Datagrid, ResolveDataPath(dataFolder, "Data2.dat"));
  model.LayoutFile = ResolveDataPath(dataFolder, "Record.dat");
  // Dropped so that the old places are not used with the new addresses.
  model.Layout.reset();
}

SysExSender& DiscardingOutput() {
  class Discarding : public SysExSender {
   public:
    void SendSysEx(const uint8_t*, size_t) override {}
  };
  static Discarding output;
  return output;
}

}  // namespace vexmora
