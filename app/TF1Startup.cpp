// Start-up and shut-down of the main window.
#include <set>

#include "FileIo.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "RandomList.h"
#include "ProgramPaths.h"
#include "RunGuarded.h"
#include "StartupFiles.h"
#include "TF1.h"

namespace vexmora {

void TF1::FormCreate() {
  // Every step runs even when one before it failed: the later commands rely on the lists
  // existing and on the disconnected state, whatever the data folder held. Steps that read
  // the same bad cell (the colours of the edit table and of the random list) report it once.
  std::set<std::string> reported;
  auto step = [&](auto&& work) {
    RunGuardedShowing(work, [&](const std::string& message, MessageText text) {
      if (reported.insert(message).second) dialogs_.ShowError(message, text);
    });
  };

  step([&] {
    model_.CurSyxRow = 3;
    model_.CurParamRow = 3;
    model_.CurCleanRow = 2;
    model_.CurRndRow = 1;
  });
  // A save that was killed before its rename left its temporary file behind.
  step([&] {
    for (const char* folder : {"mySounds\\", "myRandom\\", "myCleanup\\", "SyxData\\", "Data\\"})
      RemoveLeftoverSaves(ResolveDataPath(model_.ProgramDir, folder));
  });
  step([&] { SetUpFilesAndRandomList(); });
  step([&] { FillDeviceList(); });
  // Errors in the files read here name the file and the line.
  const TableSource defs{model_.Datagrid, ResolveDataPath(model_.ProgramDir, "Data\\Data2.dat"), kDefinitionHeader};
  const TableSource rnd{model_.RndGrid, ResolveDataPath(model_.ProgramDir, "data\\All.rnd"), kRandomListHeader};
  step([&] { LoadDefinitionTable(model_.Datagrid, defs.path); });
  step([&] { BuildEditRows(model_.Datagrid, model_.InputGrid); });
  step([&] { RunNamingCells({defs}, [&] { WriteRangeTextsAndColours(model_.Datagrid, model_.InputGrid); }); });
  step([&] { LoadOptionLists(model_.OptGrid, ResolveDataPath(model_.ProgramDir, "Data\\Data1.dat")); });
  step([&] { TabSheet1->Knob1->setValue(0); });
  step([&] { model_.SoundLines.clear(); });
  step([&] { RunNamingCells({defs}, [&] { WriteInitialValues(model_.Datagrid, model_.OptGrid, model_.InputGrid); }); });
  step([&] {
    for (int n = 1; n <= kCategoryCount; ++n) CategoryBoxes[n - 1] = TabSheet2->Box(n);
  });
  step([&] { model_.UndoValues.clear(); });
  step([&] {
    LoadFullRandomList(model_.RndGrid, rnd.path);
    PrepareRandomList(model_.RndGrid, model_.InputGrid);
  });
  step([&] { UntickCategoryBoxes(); });
  step([&] { RunNamingCells({defs, rnd}, [&] { ColourRandomList(model_.Datagrid, model_.RndGrid); }); });
  step([&] { TakeUndoSnapshot("RndGrid"); });
  step([&] { ApplyConnectionState(false); });
}

void TF1::FormClose() {
  if (closed_) return;
  closed_ = true;
  RunGuarded(dialogs_, [&] { ClosePorts(); });
  if (sponsor_) {
    sponsor_->close();
    delete sponsor_.data();
  }
}

}  // namespace vexmora
