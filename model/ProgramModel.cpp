/*
 * Loads the model's tables through its DataFiles, reloads the address-dependent part on request,
 * and encodes and sends single values. The model keeps the DataFiles, and later reads take their
 * paths from it. Tables derived from others are written after them.
 */
#include "ProgramModel.h"

#include "FileStep.h"
#include "MovedRows.h"
#include "ParamChange.h"
#include "StartupFiles.h"
#include "ValueCodes.h"

namespace vexmora {

bool SendValue(ProgramModel& model, int row, int32_t value) {
  if (IsOptionRow(model.Datagrid, row))
    model.LastValueCode = EncodeOption(value);
  else if (IsScalarRow(model.Datagrid, row))
    model.LastValueCode = EncodeScalar(value);
  else
    return false;
  SendParamChange(model.Datagrid, row, model.LastValueCode, model.Channel, model.out);
  return true;
}

void LoadProgramTables(ProgramModel& model, const DataFiles& data) {
  // Stored first, since MovedFile and ReloadAddressTables look their files up through it.
  model.Data = data;
  FinishFileSteps(data.changed);  // tables written together are read together, also after a kill
  const TableSource definitionFile{model.Datagrid, data.File("Data2.dat"), kDefinitionHeader};
  LoadDefinitionTable(model.Datagrid, definitionFile.path);
  BuildEditRows(model.Datagrid, model.InputGrid);
  RunNamingCells({definitionFile}, [&] { WriteRangeTextsAndColours(model.Datagrid, model.InputGrid); });
  LoadOptionLists(model.OptGrid, data.File("Data1.dat"));
  // Needs the definitions, the edit rows and the option lists, all filled above.
  RunNamingCells({definitionFile}, [&] { WriteInitialValues(model.Datagrid, model.OptGrid, model.InputGrid); });
  LoadFullRandomList(model.RndGrid, data.File("All.rnd"));
}

const Table& MovedRowsOf(ProgramModel& model) {
  // Later calls return the kept table without looking at the disk, even if the file has changed.
  if (!model.Moved) model.Moved = LoadMovedRows(model.MovedFile());
  return *model.Moved;
}

void ReloadAddressTables(ProgramModel& model) {
  LoadDefinitionTable(model.Datagrid, model.Data.File("Data2.dat"));
  model.Layout.reset();
  // Emptied before the read, so a failure leaves no old status beside new addresses.
  model.AddressStatus.clear();
  model.AddressStatus = ReadRowStatusesSettingAside(model.Data);
}

SysExSender& DiscardingOutput() {
  class Discarding : public SysExSender {
   public:
    void SendSysEx(const uint8_t*, size_t) override {}
  };
  // One shared object that lives until the program ends, so a model may keep the reference.
  static Discarding output;
  return output;
}

}  // namespace vexmora
