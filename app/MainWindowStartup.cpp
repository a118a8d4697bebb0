// Start-up and shut-down of the main window.
#include <set>

#include "FileIo.h"
#include "ListTables.h"
#include "MainWindow.h"
#include "ParameterTables.h"
#include "ProgramPaths.h"
#include "RandomList.h"
#include "RunGuarded.h"
#include "StartupFiles.h"

namespace vexmora {

void MainWindow::FormCreate() {
  // Every step runs even when one before it failed: the later commands rely on the lists
  // existing and on the disconnected state, whatever the data folder held. Steps that read
  // the same bad cell (the colours of the edit table and of the random list) report it once.
  std::set<std::string> reported;
  auto step = [&](auto&& work) {
    RunGuardedShowing(work, [&](const std::string& message, MessageText text) {
      if (reported.insert(message).second) dialogs_.ShowError(message, text);
    });
  };
  ProgramModel& m = model_;

  step([&] {
    m.CurSyxRow = 3;
    m.CurParamRow = 3;
    m.CurCleanRow = 2;
    m.CurRndRow = 1;
  });
  // A save that was killed before its rename left its temporary file behind.
  step([&] {
    for (const char* folder : {"mySounds\\", "myRandom\\", "myCleanup\\", "SyxData\\", "Data\\"})
      RemoveLeftoverSaves(ResolveDataPath(m.ProgramDir, folder));
  });
  // The browser and the sound dialogs start in mySounds.
  step([&] { Tabsheet9_->StartIn(ResolveDataPath(m.ProgramDir, "mySounds\\")); });
  step([&] { TabSheet10_->RefreshDeviceList(); });
  // Errors in the files read here name the file and the line.
  const TableSource definitionFile{m.Datagrid, ResolveDataPath(m.ProgramDir, "Data\\Data2.dat"), kDefinitionHeader};
  const TableSource randomListFile{m.RndGrid, ResolveDataPath(m.ProgramDir, "data\\All.rnd"), kRandomListHeader};
  step([&] { LoadDefinitionTable(m.Datagrid, definitionFile.path); });
  step([&] {
    m.LayoutFile = ResolveDataPath(m.ProgramDir, "Data\\Record.dat");
    m.MovedFile = ResolveDataPath(m.ProgramDir, "Data\\Moved.dat");
    m.InitSoundFile = ResolveDataPath(m.ProgramDir, "Data\\init.vxf");
  });
  step([&] { BuildEditRows(m.Datagrid, m.InputGrid); });
  step([&] { RunNamingCells({definitionFile}, [&] { WriteRangeTextsAndColours(m.Datagrid, m.InputGrid); }); });
  step([&] { LoadOptionLists(m.OptGrid, ResolveDataPath(m.ProgramDir, "Data\\Data1.dat")); });
  step([&] { TabSheet1_->Knob1->setValue(0); });
  step([&] { m.SoundLines.clear(); });
  step([&] { RunNamingCells({definitionFile}, [&] { WriteInitialValues(m.Datagrid, m.OptGrid, m.InputGrid); }); });
  step([&] { TabSheet2_->GatherCategoryBoxes(); });
  step([&] { m.UndoValues.clear(); });
  step([&] {
    LoadFullRandomList(m.RndGrid, randomListFile.path);
    PrepareRandomList(m.RndGrid, m.InputGrid);
  });
  step([&] { TabSheet2_->UntickCategoryBoxes(); });
  step([&] { RunNamingCells({definitionFile, randomListFile}, [&] { ColourRandomList(m.Datagrid, m.RndGrid); }); });
  step([&] { TakeUndoSnapshot("RndGrid"); });
  step([&] { TabSheet13_->Load(); });
  step([&] { ApplyConnectionState(false); });
}

void MainWindow::FormClose() {
  if (closed_) return;
  closed_ = true;
  RunGuarded(dialogs_, [&] { TabSheet10_->ClosePorts(); });
  RunGuarded(dialogs_, [&] { TabSheet13_->SaveNow(); });
  if (sponsor_) {
    sponsor_->close();
    delete sponsor_.data();
  }
}

}  // namespace vexmora
