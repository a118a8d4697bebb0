#pragma once
// The main window as the window tests start it: on a copy of a data folder, with scripted
// dialogs and recording MIDI ports, shown and active; connected to the one device if asked.

#include <QtTest>
#include <functional>
#include <memory>

#include "FakeMidiPorts.h"
#include "IsolatedSettings.h"
#include "MainWindow.h"
#include "ParameterTables.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

namespace vexmora::test {

struct EditorWindow {
  IsolatedSettings settings;
  TempDir dir;
  std::filesystem::path programDir;  // dir itself, or a folder of the given name inside it
  ScriptedDialogs dialogs;
  FakeMidiInput midIn;
  FakeMidiOutput midOut;
  std::vector<std::filesystem::path> opened;  // documents the window asked the desktop to open
  bool desktopOpens = true;                   // whether the desktop had a program for them
  ProgramModel model{midOut};
  std::unique_ptr<MainWindow> w;

  explicit EditorWindow(bool connect = true, const std::filesystem::path& data = VEXMORA_DATA_DIR,
                        std::string_view folder = {})
      : programDir(folder.empty() ? dir.path() : dir / folder) {
    std::filesystem::copy(data, programDir, std::filesystem::copy_options::recursive);
    Start(programDir, connect);
  }
  // As an installed program starts: the shipped data in `dir`/program, the user's files in
  // `dir`/user, which `prepare` may fill before the window starts.
  struct Installed {};
  std::filesystem::path userDir;
  EditorWindow(Installed, bool connect, const std::function<void(const std::filesystem::path&)>& prepare = {})
      : programDir(dir / "program"), userDir(dir / "user") {
    std::filesystem::copy(VEXMORA_DATA_DIR, programDir, std::filesystem::copy_options::recursive);
    if (prepare) prepare(userDir);
    Start({programDir, userDir}, connect);
  }
  void Start(const ProgramFolders& folders, bool connect) {
    midIn.devices = midOut.devices = {"Triton"};
    w = std::make_unique<MainWindow>(
        model, folders, dialogs, [this](const std::filesystem::path& p) {
          opened.push_back(p);
          return desktopOpens;
        }, nullptr, midIn,
        midOut);
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get())) qWarning("the window did not become active");
    if (connect) Connect();
  }
  void Connect() {
    w->midiPage()->DevCombo->setCurrentIndex(0);
    emit w->midiPage()->DevCombo->activated(0);
    QTest::mouseClick(w->midiPage()->ConnectChk, Qt::LeftButton);
  }
  int N() const { return ParameterCount(w->model().Datagrid); }
  // Rows that carry a value: one message each when a whole sound is sent.
  int ValueRows() const {
    int n = 0;
    for (int r = 1; r <= N(); ++r) n += CarriesValue(w->model().InputGrid, r);
    return n;
  }
};

}  // namespace vexmora::test
