#pragma once
// The editor as the program starts it, for end-to-end tests on the run's JACK server: a copy of
// the shipped data, scripted dialogs, settings of its own, the real ports and, if asked, the
// program's device watch and device inquiry.

#include <QtTest>
#include <memory>

#include "IsolatedSettings.h"
#include "MainWindow.h"
#include "RtMidiLink.h"
#include "ScriptedDialogs.h"
#include "SystemDeviceWatch.h"
#include "TempDir.h"

namespace vexmora::test {

struct JackEditor {
  IsolatedSettings settings;
  TempDir dir;
  ScriptedDialogs dialogs;
  RtMidiLink link;
  std::unique_ptr<SystemDeviceWatch> watch;  // outlives the window, which it tells
  ProgramModel model{link.output};
  std::unique_ptr<MainWindow> w;

  // With an `inquiry` the page looks for the instrument; it outlives the window.
  explicit JackEditor(bool watchDevices = false, DeviceInquiry* inquiry = nullptr) {
    std::filesystem::copy(VEXMORA_DATA_DIR, dir.path(), std::filesystem::copy_options::recursive);
    if (watchDevices) watch = std::make_unique<SystemDeviceWatch>();
    w = std::make_unique<MainWindow>(
        model, dir.path(), dialogs, [](const std::filesystem::path&) { return true; }, nullptr, link.input, link.output,
        inquiry);
    if (watch) w->midiPage()->WatchDevices(*watch);
    w->show();
  }
  QComboBox* combo() { return w->midiPage()->DevCombo; }
  // The entry of a peer's output port: its client's name starts the entry.
  int IndexOf(const QString& peer) {
    for (int i = 0; i < combo()->count(); ++i)
      if (combo()->itemText(i).startsWith(peer)) return i;
    return -1;
  }
  void Choose(int index) {
    combo()->setCurrentIndex(index);
    emit combo()->activated(index);
  }
  void ClickConnect() { QTest::mouseClick(w->midiPage()->ConnectChk, Qt::LeftButton); }
  void Connect(int index) {
    Choose(index);
    ClickConnect();
  }
  bool Connected() { return w->midiPage()->ConnectChk->isChecked() && w->editSoundPage()->isEnabled(); }
};

}  // namespace vexmora::test
