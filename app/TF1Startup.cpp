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
    CurSyxRow = 3;
    CurParamRow = 3;
    CurCleanRow = 2;
    CurRndRow = 1;
  });
  // A save that was killed before its rename left its temporary file behind.
  step([&] {
    for (const char* folder : {"mySounds\\", "myRandom\\", "myCleanup\\", "SyxData\\", "Data\\"})
      RemoveLeftoverSaves(ResolveDataPath(ProgramDir, folder));
  });
  step([&] { SetUpFilesAndRandomList(); });
  step([&] { FillDeviceList(); });
  // Errors in the files read here name the file and the line.
  const TableSource defs{Datagrid, ResolveDataPath(ProgramDir, "Data\\Data2.dat"), kDefinitionHeader};
  const TableSource rnd{RndGrid, ResolveDataPath(ProgramDir, "data\\All.rnd"), kRandomListHeader};
  step([&] { LoadDefinitionTable(Datagrid, defs.path); });
  step([&] { BuildEditRows(Datagrid, InputGrid); });
  step([&] { RunNamingCells({defs}, [&] { WriteRangeTextsAndColours(Datagrid, InputGrid); }); });
  step([&] { LoadOptionLists(OptGrid, ResolveDataPath(ProgramDir, "Data\\Data1.dat")); });
  step([&] { TabSheet1->Knob1->setValue(0); });
  step([&] { SoundLines.clear(); });
  step([&] { RunNamingCells({defs}, [&] { WriteInitialValues(Datagrid, OptGrid, InputGrid); }); });
  step([&] {
    for (int n = 1; n <= kCategoryCount; ++n) CategoryBoxes[n - 1] = TabSheet2->Box(n);
  });
  step([&] { UndoValues.clear(); });
  step([&] {
    LoadFullRandomList(RndGrid, rnd.path);
    PrepareRandomList(RndGrid, InputGrid);
  });
  step([&] { UntickCategoryBoxes(); });
  step([&] { RunNamingCells({defs, rnd}, [&] { ColourRandomList(Datagrid, RndGrid); }); });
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
