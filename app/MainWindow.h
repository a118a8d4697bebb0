#pragma once
// The main window: the six pages, the main menu, start-up and shut-down, and what spans
// pages (the caption as status line, the undo snapshot, applying a sound, the connection's
// state). The pages run their own commands on the model; the window composes them.

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "CleanUpPage.h"
#include "Dialogs.h"
#include "DocumentWindow.h"
#include "EditSoundPage.h"
#include "FilesPage.h"
#include "HistoryPage.h"
#include "MidiPage.h"
#include "MidiPorts.h"
#include "PageHost.h"
#include "ProgramModel.h"
#include "RandomPage.h"
#include "SoundFile.h"
#include "SoundInfoPage.h"
#include "SponsorWindow.h"

namespace vexmora {

// Opens a document with the desktop's default program; false when the desktop could not.
using DocumentOpener = std::function<bool(const std::filesystem::path&)>;
DocumentOpener DesktopDocumentOpener();

class MainWindow : public QMainWindow, private PageHost {
  Q_OBJECT
 public:
  // Builds the window on the model, which outlives it, and runs FormCreate. `folders` say where
  // the program's and the user's files are (one folder: all of them there).
  // `sponsor` is the sponsor window, which this window closes and frees when it closes.
  MainWindow(ProgramModel& model, ProgramFolders folders, Dialogs& dialogs, DocumentOpener openDocument,
             SponsorWindow* sponsor, MidiInputPort& midIn, MidiOutputPort& midOut, DeviceInquiry* inquiry = nullptr,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start-up sequence. A failing step is reported in the error box and the sequence
  // goes on, so the window always ends in the disconnected state.
  void FormCreate();
  // The shut-down sequence.
  void FormClose();
  // Pages, tabs and menus that need a connection.
  void ApplyConnectionState(bool connected);

  // The commands of the menus and of the edit table's pop-up menu.
  void Save1Click();
  void Load1Click();
  void InitFile1Click();
  void GetSound1Click();
  void ImportSysEx1Click();
  void ExportSysEx1Click();
  void LoadRndLst1Click();
  void SaveRndLst1Click();
  void LoadCleanup1Click();
  void SaveCleanup1Click();
  void Undo1Click();
  void AddToCleanUp1Click();
  void Help2Click();
  void About1Click();
  void Sponsor1Click();

  // The randomize commands seed their generator from this; tests give a fixed seed.
  void SetSeedSource(std::function<uint32_t()> seed) { TabSheet2_->SetSeedSource(std::move(seed)); }

  ProgramModel& model() { return model_; }
  // The pages, menus and controls, by the names the window gives them.
  QTabWidget* V() const { return V_; }
  FilesPage* Tabsheet9() const { return Tabsheet9_; }
  SoundInfoPage* TabSheet12() const { return TabSheet12_; }
  EditSoundPage* TabSheet1() const { return TabSheet1_; }
  RandomPage* TabSheet2() const { return TabSheet2_; }
  CleanUpPage* TabSheet8() const { return TabSheet8_; }
  MidiPage* TabSheet10() const { return TabSheet10_; }
  HistoryPage* TabSheet13() const { return TabSheet13_; }
  QAction* HistoryBack1() const { return HistoryBack1_; }
  QAction* HistoryForward1() const { return HistoryForward1_; }
  QMenu* Files1() const { return Files1_; }
  QMenu* Edit1() const { return Edit1_; }
  QMenu* Help1() const { return Help1_; }
  QAction* Load1() const { return Load1_; }
  QAction* Save1() const { return Save1_; }
  QAction* InitFile1() const { return InitFile1_; }
  QAction* GetSound1() const { return GetSound1_; }
  QAction* ImportSysEx1() const { return ImportSysEx1_; }
  QAction* ExportSysEx1() const { return ExportSysEx1_; }
  QAction* LoadRndLst1() const { return LoadRndLst1_; }
  QAction* SaveRndLst1() const { return SaveRndLst1_; }
  QAction* LoadCleanup1() const { return LoadCleanup1_; }
  QAction* SaveCleanup1() const { return SaveCleanup1_; }
  QAction* Undo1() const { return Undo1_; }
  QAction* Help2() const { return Help2_; }
  QAction* About1() const { return About1_; }
  QAction* ShowInProgram1() const { return ShowInProgram1_; }
  DocumentWindow* Document() const { return document_; }
  QAction* Sponsor1() const { return Sponsor1_; }
  QAction* AddToCleanUp1() const { return AddToCleanUp1_; }
  QProgressBar* SendProgress() const { return SendProgress_; }
  SponsorWindow* Sponsor() const { return sponsor_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Reads the user's changed tables only when they pass the data check with the shipped rest;
  // else says so and reads the shipped set.
  void UseChangedTablesThatPass();
  // A help document: with the desktop's program for it, else (or when the user chose so) in the
  // program's own window.
  void ShowDocument(const std::filesystem::path& file);
  // PageHost
  Dialogs& dialogs() override { return dialogs_; }
  void SetCaption(const std::string& text) override;
  void TakeUndoSnapshot(const std::string& name) override;
  void ApplySoundLines() override;
  int CurParamRow() const override { return TabSheet1_->CurParamRow(); }
  void ManyValuesChanged() override { TabSheet1_->ShowCurrentRow(); }
  void BeforeManyValues() override { TabSheet13_->BeforeCommand(); }
  void CommandDone(const std::string& name) override { TabSheet13_->CommandDone(name); }
  // Where a sound is shown: the model's tables, the caption and the "Sound Spec" page.
  SoundTarget ShownSound();

  // What the instrument sent of its sound: shown, and nothing sent back. A dump that cannot
  // be read is said so and changes nothing.
  void ShowInstrumentSound(const std::vector<uint8_t>& dump);
  void ShowInstrumentValue(const std::vector<uint8_t>& change);

  // A slot that runs a handler through the error box; with `manyValues`, the edit page shows
  // its current row anew afterwards, also when the handler stopped part-way.
  std::function<void()> Guarded(void (MainWindow::*handler)(), bool manyValues = false);
  void BuildPages(MidiInputPort& midIn, MidiOutputPort& midOut, DeviceInquiry* inquiry);
  void BuildMenus();
  void BuildSendProgress();
  void ConnectPages();
  // The bar beside the menus and the caption, from the output's counters.
  void ShowSendProgress(const OutputStats& stats);
  void ShowSendingCaption(const OutputStats& stats);
  // A run ended short: a closing text that waits would say the instrument holds the values.
  void EndPendingCaption(const char* text);

  ProgramModel& model_;
  Dialogs& dialogs_;
  DocumentOpener openDocument_;
  QPointer<SponsorWindow> sponsor_;
  MidiOutputPort& MidOut;
  bool closed_ = false;
  bool sponsorOwned_ = false;
  uint64_t progressBase_ = 0;                  // messages sent before the current run of waiting ones
  std::optional<std::string> pendingCaption_;  // shown once the output's queue is empty

  QTabWidget* V_ = nullptr;
  FilesPage* Tabsheet9_ = nullptr;
  SoundInfoPage* TabSheet12_ = nullptr;
  EditSoundPage* TabSheet1_ = nullptr;
  RandomPage* TabSheet2_ = nullptr;
  CleanUpPage* TabSheet8_ = nullptr;
  MidiPage* TabSheet10_ = nullptr;
  HistoryPage* TabSheet13_ = nullptr;

  QMenu* Files1_ = nullptr;
  QAction* Load1_ = nullptr;
  QAction* Save1_ = nullptr;
  QAction* InitFile1_ = nullptr;
  QAction* GetSound1_ = nullptr;
  QAction* ImportSysEx1_ = nullptr;
  QAction* ExportSysEx1_ = nullptr;
  QAction* LoadRndLst1_ = nullptr;
  QAction* SaveRndLst1_ = nullptr;
  QAction* LoadCleanup1_ = nullptr;
  QAction* SaveCleanup1_ = nullptr;
  QMenu* Edit1_ = nullptr;
  QAction* Undo1_ = nullptr;
  QAction* HistoryBack1_ = nullptr;
  QAction* HistoryForward1_ = nullptr;
  QMenu* Help1_ = nullptr;
  QAction* Help2_ = nullptr;
  QAction* About1_ = nullptr;
  QAction* ShowInProgram1_ = nullptr;
  QPointer<DocumentWindow> document_;
  QAction* Sponsor1_ = nullptr;
  QProgressBar* SendProgress_ = nullptr;
  QMenu* InpPop_ = nullptr;
  QAction* AddToCleanUp1_ = nullptr;
};

}  // namespace vexmora
