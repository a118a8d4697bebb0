#pragma once
// The main window: six pages, the main menu, the tables of the instrument's parameters and
// the current sound, and the program's module-level state, handed down to the pages.

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CleanUpPage.h"
#include "Dialogs.h"
#include "EditSoundPage.h"
#include "FilesPage.h"
#include "MidiPage.h"
#include "MidiPorts.h"
#include "ProgramModel.h"
#include "RandomPage.h"
#include "RunGuarded.h"
#include "SoundInfoPage.h"
#include "TF2.h"
#include "Table.h"

namespace vexmora {

// Opens a document with the desktop's default program; the result is not examined.
using DocumentOpener = std::function<void(const std::filesystem::path&)>;
DocumentOpener DesktopDocumentOpener();

class TF1 : public QMainWindow {
  Q_OBJECT
 public:
  // Builds the window on the model, which outlives it, and runs FormCreate. `sponsor` is the
  // sponsor window, which this window closes and frees when it closes.
  TF1(ProgramModel& model, std::filesystem::path programDir, Dialogs& dialogs, DocumentOpener openDocument,
      TF2* sponsor, MidiInputPort& midIn, MidiOutputPort& midOut, QWidget* parent = nullptr);
  ~TF1() override;

  // The start-up sequence. A failing step is reported in the error box and the sequence
  // goes on, so the window always ends in the disconnected state.
  void FormCreate();
  // The shut-down sequence.
  void FormClose();

  // Pages, tabs and menus that need a connection.
  void ApplyConnectionState(bool connected);

  // The MIDI page: devices, connection, incoming messages and the capture table.
  void DevComboChange();
  void ConnectChkClick();
  void MidInMidiInput();
  void SyxGridSelectCell(int row);
  void AddCmdClick();
  void InsCmdClick();
  void DelCmdClick();
  void ScmdClick();
  void LcmdClick();
  void LoadingClick();
  void Button7Click();

  // Sound files, the sound browser and the random list.
  void Save1Click();
  void Load1Click();
  void InitFile1Click();
  void button1Click();
  void LoadRndLst1Click();
  void SaveRndLst1Click();
  void CheckBox1MouseUp(int tag);
  void CheckBox26Click();
  void RndGridKeyUp();
  void RndGridSelectCell(int row);
  void AddToRndLst1Click();
  // Applies SoundLines to the edit table and the random list and sends every value.
  void ApplySoundLines();

  // Batch commands: randomize, clean-up and undo.
  void Button3Click();
  void Button2Click();
  void Button4Click();
  void AddToCleanUp1Click();
  void cleangridKeyUp();
  void cleangridSelectCell(int row);
  void SaveCleanup1Click();
  void LoadCleanup1Click();
  void Undo1Click();
  void TakeUndoSnapshot(const std::string& name);
  // The randomize commands seed their generator from this; tests give a fixed seed.
  void SetSeedSource(std::function<uint32_t()> seed) { seedSource_ = std::move(seed); }
  // The spread box's value as the commands read it: a text that is not a number is 0.
  int Spread() const;

  void Help2Click();
  void About1Click();
  void Sponsor1Click();

  // The tables and the state the commands share.
  ProgramModel& model() { return model_; }
  std::array<QCheckBox*, 25> CategoryBoxes{};

  MidiInputPort& MidIn;
  MidiOutputPort& MidOut;

  QTabWidget* V = nullptr;
  FilesPage* Tabsheet9 = nullptr;
  SoundInfoPage* TabSheet12 = nullptr;
  EditSoundPage* TabSheet1 = nullptr;
  RandomPage* TabSheet2 = nullptr;
  CleanUpPage* TabSheet8 = nullptr;
  MidiPage* TabSheet10 = nullptr;

  QMenu* Files1 = nullptr;
  QAction* Load1 = nullptr;
  QAction* Save1 = nullptr;
  QAction* InitFile1 = nullptr;
  QAction* LoadRndLst1 = nullptr;
  QAction* SaveRndLst1 = nullptr;
  QAction* LoadCleanup1 = nullptr;
  QAction* SaveCleanup1 = nullptr;
  QMenu* Edit1 = nullptr;
  QAction* Undo1 = nullptr;
  QMenu* Help1 = nullptr;
  QAction* Help2 = nullptr;
  QAction* About1 = nullptr;
  QAction* Sponsor1 = nullptr;
  QProgressBar* SendProgress = nullptr;
  QMenu* InpPop = nullptr;
  QAction* AddToCleanUp1 = nullptr;

  TF2* Sponsor() const { return sponsor_; }
  Dialogs& dialogs() { return dialogs_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A slot that runs a handler through the error box.
  auto Guarded(void (TF1::*handler)()) {
    return [this, handler] { RunGuarded(dialogs_, [&] { (this->*handler)(); }); };
  }
  // A slot for a command that changes many values: afterwards, also when it stopped part-way,
  // the edit page's knob, graph and option list show the current row as the table holds it.
  auto GuardedManyValues(void (TF1::*handler)()) {
    return [this, handler] {
      RunGuarded(dialogs_, [&] { (this->*handler)(); });
      TabSheet1->ShowCurrentRow();
    };
  }
  void BuildPages();
  void BuildMenus();
  void ConnectMidiPage();
  void ConnectFilesAndRandomPages();
  void ConnectBatchCommands();
  struct BatchContext Batch();
  void SetUpFilesAndRandomList();
  void UntickCategoryBoxes();
  bool ConfirmOverwrite(const std::filesystem::path& path);
  void FillDeviceList();
  bool OpenPorts();
  void ClosePorts();
  // Closes the ports and puts the window into the disconnected state, the box unchecked.
  void Disconnect();
  void ShowMidiStatus();
  // The status timer while connected: the counters, and a failure of the output if any.
  void WatchMidiOutput();
  void ReportSendFailure(const SendFailure& failure);
  // Asks before the window closes while messages are still waiting; true to close.
  bool ConfirmCloseWhileSending();
  void ShowSendProgress(const OutputStats& stats);
  // The caption as the commands write it; a closing text ("Ready...") waits until the last
  // queued message has left, and until then the caption counts the messages sent.
  void SetCaption(const std::string& text);
  void ShowSendingCaption(const OutputStats& stats);
  void SelectCaptureRow(int row);

  ProgramModel& model_;
  Dialogs& dialogs_;
  DocumentOpener openDocument_;
  QPointer<TF2> sponsor_;
  bool closed_ = false;
  bool sponsorOwned_ = false;
  QTimer midiStatusTimer_;
  uint64_t progressBase_ = 0;  // messages sent before the current run of waiting ones
  std::optional<std::string> pendingCaption_;  // shown once the output's queue is empty
  std::filesystem::path soundDialogFolder_;
  std::function<uint32_t()> seedSource_;
};

}  // namespace vexmora
