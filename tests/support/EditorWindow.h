#pragma once
// The main window as the window tests start it: with settings of its own, on a copy of a data
// folder, with scripted dialogs and recording MIDI ports, shown and active; connected to the
// first device if asked. WindowSetup says what a test wants otherwise: other folders, ports,
// dialogs, a sponsor window, a device watch or inquiry (the fakes here or the test's own).

#include <QPointer>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "FakeDeviceWatch.h"
#include "FakeMidiPorts.h"
#include "IsolatedSettings.h"
#include "MainWindow.h"
#include "ParameterTables.h"
#include "ScriptedDialogs.h"
#include "SponsorWindow.h"
#include "TempDir.h"

namespace vexmora::test {

struct WindowSetup {
  // The program folder: a copy of `data` (nothing copied when empty) in the temporary folder,
  // or in a folder of the name `folder` inside it. `installed`: the shipped data in
  // dir/program and the user's files in dir/user, as an installed program has them. `folders`:
  // the program runs where they say, and nothing is copied.
  std::filesystem::path data = VEXMORA_DATA_DIR;
  std::string folder{};
  bool installed = false;
  std::optional<ProgramFolders> folders{};
  // Fills the user's folder (the program folder unless installed) before the window starts.
  std::function<void(const std::filesystem::path&)> prepare{};
  // The devices of the recording ports; `midIn` and `midOut` are other ports to use instead.
  std::vector<std::string> inputs{"Triton"};
  std::vector<std::string> outputs{"Triton"};
  MidiInputPort* midIn = nullptr;
  MidiOutputPort* midOut = nullptr;
  Dialogs* dialogs = nullptr;     // the scripted dialogs when none
  DocumentOpener openDocument{};  // when none: noted in `opened`, opened as `desktopOpens` says
  bool sponsor = false;           // a sponsor window, shown before the main window, which closes it
  // The MIDI page follows a device watch and finds the instrument through an inquiry: the fakes
  // here, or the test's own.
  bool fakeWatch = false;
  MidiDeviceWatch* watch = nullptr;
  bool fakeInquiry = false;
  DeviceInquiry* inquiry = nullptr;
  bool show = true;
  bool activate = true;  // waits until the window is active, as tests of the keyboard focus need
  bool connect = true;   // chooses the first device and checks "Connect Midi"
};

struct EditorWindow {
  const WindowSetup setup;
  IsolatedSettings settings;
  TempDir dir;
  std::filesystem::path programDir;  // dir itself, a folder inside it, or where `setup.folders` say
  std::filesystem::path userDir;     // an installed program's user folder
  ScriptedDialogs dialogs;
  FakeMidiInput midIn;
  FakeMidiOutput midOut;
  FakeDeviceWatch watch;
  FakeDeviceInquiry inquiry;
  std::vector<std::filesystem::path> opened;  // documents the window asked the desktop to open
  bool desktopOpens = true;                   // whether the desktop had a program for them
  QPointer<SponsorWindow> sponsor;
  MidiInputPort& input;  // the ports the window talks through: the recording ones or the setup's
  MidiOutputPort& output;
  ProgramModel model{output};
  std::unique_ptr<MainWindow> w;

  explicit EditorWindow(bool connect = true, const std::filesystem::path& data = VEXMORA_DATA_DIR,
                        std::string_view folder = {})
      : EditorWindow(WindowSetup{.data = data, .folder = std::string(folder), .connect = connect}) {}
  // As an installed program starts; `prepare` may fill the user's folder first.
  struct Installed {};
  EditorWindow(Installed, bool connect, const std::function<void(const std::filesystem::path&)>& prepare = {})
      : EditorWindow(WindowSetup{.installed = true, .prepare = prepare, .connect = connect}) {}

  explicit EditorWindow(WindowSetup s)
      : setup(std::move(s)),
        input(setup.midIn ? *setup.midIn : static_cast<MidiInputPort&>(midIn)),
        output(setup.midOut ? *setup.midOut : static_cast<MidiOutputPort&>(midOut)) {
    midIn.devices = setup.inputs;
    midOut.devices = setup.outputs;
    if (setup.folders) {
      folders_ = *setup.folders;
    } else if (setup.installed) {
      folders_ = {dir / "program", dir / "user"};
    } else {
      folders_ = setup.folder.empty() ? dir.path() : dir / setup.folder;
    }
    programDir = folders_.ProgramDir;
    if (!folders_.Portable()) userDir = folders_.UserDir;
    if (!setup.folders) {
      std::filesystem::create_directories(programDir);
      if (!setup.data.empty()) std::filesystem::copy(setup.data, programDir, std::filesystem::copy_options::recursive);
      if (setup.prepare) setup.prepare(folders_.UserDir);
    }
    if (setup.sponsor) {
      sponsor = new SponsorWindow;
      sponsor->show();
    }
    Open();
  }
  ~EditorWindow() {
    w.reset();
    delete sponsor.data();
  }
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;

  // Starts the window on the same folders and settings, as the program's next start does.
  void Open() {
    DocumentOpener open = setup.openDocument;
    if (!open)
      open = [this](const std::filesystem::path& p) {
        opened.push_back(p);
        return desktopOpens;
      };
    DeviceInquiry* finder = setup.inquiry ? setup.inquiry : setup.fakeInquiry ? &inquiry : nullptr;
    MidiDeviceWatch* devices = setup.watch ? setup.watch : setup.fakeWatch ? &watch : nullptr;
    w = std::make_unique<MainWindow>(model, folders_, setup.dialogs ? *setup.dialogs : dialogs, std::move(open),
                                     sponsor, input, output, finder);
    if (devices) w->midiPage()->WatchDevices(*devices);
    if (setup.show) w->show();
    if (setup.show && setup.activate) {
      w->activateWindow();
      if (!QTest::qWaitForWindowActive(w.get())) qWarning("the window did not become active");
    }
    if (setup.connect) Connect();
  }

  // The MIDI page's device list, as the user picks an entry and checks "Connect Midi".
  void Choose(int index) {
    w->midiPage()->DevCombo->setCurrentIndex(index);
    emit w->midiPage()->DevCombo->activated(index);
  }
  void ClickConnect() { QTest::mouseClick(w->midiPage()->ConnectChk, Qt::LeftButton); }
  void Connect(int index = 0) {
    Choose(index);
    ClickConnect();
  }

  int N() const { return ParameterCount(w->model().Datagrid); }
  // Rows that carry a value: one message each when a whole sound is sent.
  int ValueRows() const {
    int n = 0;
    for (int r = 1; r <= N(); ++r) n += CarriesValue(w->model().InputGrid, r);
    return n;
  }

 private:
  ProgramFolders folders_;
};

}  // namespace vexmora::test
