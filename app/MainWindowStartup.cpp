// Start-up and shut-down of the main window.
#include <set>

#include "DataCheck.h"
#include "FileIo.h"
#include "ListTables.h"
#include "MainWindow.h"
#include "ParameterTables.h"
#include "ProgramPaths.h"
#include "ProgramSettings.h"
#include "RandomList.h"
#include "RunGuarded.h"
#include "StartupFiles.h"
#include "TextCodec.h"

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
    const std::string problem = SettingsFileProblem();
    if (!problem.empty()) dialogs_.ShowError(problem, MessageText::FileSystem);
  });
  // An installed program's user folders are made on its first start.
  if (!m.Folders.Portable()) step([&] { MakeUserFolders(m.Folders); });
  // A save that was killed before its rename left its temporary file behind.
  step([&] {
    for (const char* folder : kUserFolders) RemoveLeftoverSaves(ResolveDataPath(m.Folders.UserDir, folder));
    RemoveLeftoverSaves(m.Data.changed);
  });
  step([&] { UseChangedTablesThatPass(); });
  step([&] { CheckTablesRead(); });
  // The browser and the sound dialogs start in mySounds.
  step([&] { filesPage_->StartIn(ResolveDataPath(m.Folders.UserDir, "mySounds\\")); });
  step([&] { midiPage_->RefreshDeviceList(); });
  // Errors in the files read here name the file and the line.
  const TableSource definitionFile{m.Datagrid, m.Data.File("Data2.dat"), kDefinitionHeader};
  TableSource randomListFile{m.RndGrid, m.Data.File("All.rnd"), kRandomListHeader};
  step([&] { LoadDefinitionTable(m.Datagrid, definitionFile.path); });
  step([&] { m.AddressStatus = ReadRowStatusesSettingAside(m.Data); });
  step([&] { midiPage_->Addresses->ShowRowStatus(); });
  step([&] { BuildEditRows(m.Datagrid, m.InputGrid); });
  step([&] { RunNamingCells({definitionFile}, [&] { WriteRangeTextsAndColours(m.Datagrid, m.InputGrid); }); });
  step([&] { LoadOptionLists(m.OptGrid, m.Data.File("Data1.dat")); });
  step([&] { editSoundPage_->Knob->setValue(0); });
  step([&] { m.SoundLines.clear(); });
  step([&] { RunNamingCells({definitionFile}, [&] { WriteInitialValues(m.Datagrid, m.OptGrid, m.InputGrid); }); });
  step([&] { randomPage_->GatherCategoryBoxes(); });
  step([&] { m.UndoValues.clear(); });
  step([&] {
    LoadFullRandomList(m.RndGrid, randomListFile.path);
    PrepareRandomList(m.RndGrid, m.InputGrid);
  });
  // The lists of the last run where they were kept; a kept file that fails leaves the shipped ones.
  step([&] { randomPage_->TakeKeptList(randomListFile.path); });
  step([&] { cleanUpPage_->TakeKeptList(); });
  step([&] { randomPage_->UntickCategoryBoxes(); });
  step([&] { RunNamingCells({definitionFile, randomListFile}, [&] { ColourRandomList(m.Datagrid, m.RndGrid); }); });
  step([&] { TakeUndoSnapshot("RndGrid"); });
  step([&] { historyPage_->Load(); });
  step([&] { ApplyConnectionState(false); });
}

void MainWindow::UseChangedTablesThatPass() {
  const std::vector<std::string> changed = ChangedDataFiles(model_.Data);
  if (changed.empty()) return;
  const std::vector<DataProblem> problems = CheckDataFolder(model_.Data);
  if (problems.empty()) return;
  // A broken copy is not replaced in silence: the shipped set is read whole, and the user is told.
  model_.Data.readChanged = false;
  std::string names;
  for (const std::string& name : changed) names += (names.empty() ? "" : ", ") + name;
  dialogs_.ShowError("Your changed tables (" + names + " in " + PathText(model_.Data.changed) +
                         ") do not pass the data check, so the shipped tables are used:" +
                         ProblemsText(problems, 8) + "\nMend or remove your copies to use them again.",
                     MessageText::FileSystem);
}

void MainWindow::CheckTablesRead() {
  // Copies that passed were checked with the shipped tables they stand beside.
  if (model_.Data.readChanged && !ChangedDataFiles(model_.Data).empty()) return;
  const std::vector<DataProblem> problems = CheckDataFolder(model_.Data);
  if (problems.empty()) return;
  historyPage_->LeaveFileAlone();
  dialogs_.ShowError(TablesFailText(model_.Data, problems) +
                         "\nThe editor may show and send wrong values until they are mended. The history of "
                         "sounds is neither read nor written meanwhile.",
                     MessageText::FileSystem);
}

void MainWindow::FormClose() {
  if (closed_) return;
  closed_ = true;
  RunGuarded(dialogs_, [&] { midiPage_->ClosePorts(); });
  RunGuarded(dialogs_, [&] { historyPage_->SaveNow(); });
  RunGuarded(dialogs_, [&] { randomPage_->KeepList(); });
  RunGuarded(dialogs_, [&] { cleanUpPage_->KeepList(); });
  if (sponsor_) {
    sponsor_->close();
    delete sponsor_.data();
  }
}

}  // namespace vexmora
