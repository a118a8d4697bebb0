#pragma once
// The main window: the pages, the main menu, the status line, start-up and shut-down, and
// what spans pages (the sound the title names, the undo snapshot, applying a sound, the
// connection's state). The pages run their own commands on the model; the window composes them.

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CleanUpPage.h"
#include "Dialogs.h"
#include "DocumentWindow.h"
#include "EditSoundPage.h"
#include "FilesPage.h"
#include "HistoryPage.h"
#include "ListenPage.h"
#include "MidiPage.h"
#include "MidiPorts.h"
#include "PageHost.h"
#include "ProgramModel.h"
#include "RandomPage.h"
#include "SoundFile.h"
#include "SoundInfoPage.h"
#include "SponsorWindow.h"
#include "TableChangeNotice.h"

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
  void SaveSoundClick();
  void LoadSoundClick();
  void InitSoundClick();
  void GetSoundClick();
  void ImportSysExClick();
  void ExportSysExClick();
  void LoadRandomClick();
  void SaveRandomClick();
  void LoadCleanupClick();
  void SaveCleanupClick();
  void UndoClick();
  void AddToCleanUpClick();
  void HelpClick();
  void AboutClick();
  void SponsorClick();

  // The randomize commands seed their generator from this; tests give a fixed seed.
  void SetSeedSource(std::function<uint32_t()> seed) { randomPage_->SetSeedSource(std::move(seed)); }

  ProgramModel& model() { return model_; }
  // The pages, menus and controls, by the names the window gives them.
  QTabWidget* pages() const { return pages_; }
  FilesPage* filesPage() const { return filesPage_; }
  SoundInfoPage* soundInfoPage() const { return soundInfoPage_; }
  EditSoundPage* editSoundPage() const { return editSoundPage_; }
  RandomPage* randomPage() const { return randomPage_; }
  CleanUpPage* cleanUpPage() const { return cleanUpPage_; }
  MidiPage* midiPage() const { return midiPage_; }
  HistoryPage* historyPage() const { return historyPage_; }
  ListenPage* listenPage() const { return listenPage_; }
  QAction* historyBackItem() const { return historyBackItem_; }
  QAction* historyForwardItem() const { return historyForwardItem_; }
  QAction* playItem() const { return playItem_; }
  QAction* compareItem() const { return compareItem_; }
  QLabel* compareIndicator() const { return compareIndicator_; }
  QMenu* filesMenu() const { return filesMenu_; }
  QMenu* editMenu() const { return editMenu_; }
  QMenu* helpMenu() const { return helpMenu_; }
  QAction* loadSoundItem() const { return loadSoundItem_; }
  QAction* saveSoundItem() const { return saveSoundItem_; }
  QAction* initSoundItem() const { return initSoundItem_; }
  QAction* getSoundItem() const { return getSoundItem_; }
  QAction* importSysExItem() const { return importSysExItem_; }
  QAction* exportSysExItem() const { return exportSysExItem_; }
  QAction* loadRandomItem() const { return loadRandomItem_; }
  QAction* saveRandomItem() const { return saveRandomItem_; }
  QAction* loadCleanupItem() const { return loadCleanupItem_; }
  QAction* saveCleanupItem() const { return saveCleanupItem_; }
  QAction* undoItem() const { return undoItem_; }
  QAction* helpItem() const { return helpItem_; }
  QAction* aboutItem() const { return aboutItem_; }
  QAction* showInProgramItem() const { return showInProgramItem_; }
  DocumentWindow* Document() const { return document_; }
  QAction* sponsorItem() const { return sponsorItem_; }
  QAction* addToCleanUpItem() const { return addToCleanUpItem_; }
  QProgressBar* SendProgress() const { return SendProgress_; }
  // What the status line says: a command's progress or how it ended.
  QString StatusText() const { return statusLine_->text(); }
  SponsorWindow* Sponsor() const { return sponsor_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void PlaceOnTheScreen();
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Reads the user's changed tables only when they pass the data check with the shipped rest;
  // else says so and reads the shipped set.
  void UseChangedTablesThatPass();
  // The tables about to be read, checked as the user's copies are: what is wrong is said first.
  void CheckTablesRead();
  // A help document: with the desktop's program for it, else (or when the user chose so) in the
  // program's own window.
  void ShowDocument(const std::filesystem::path& file);
  // PageHost
  Dialogs& dialogs() override { return dialogs_; }
  void SetStatus(const std::string& text) override;
  void NameSound(const std::string& name) override;
  void TakeUndoSnapshot(const std::string& name) override;
  void ApplySoundLines() override;
  int CurParamRow() const override { return editSoundPage_->CurParamRow(); }
  void ManyValuesChanged() override { editSoundPage_->ShowCurrentRow(); }
  void BeforeManyValues() override { historyPage_->BeforeCommand(); }
  // The history keeps the sound; the test note follows where it is asked to.
  void CommandDone(const std::string& name) override;
  void PlayWhenSent() override { midiPage_->TestNote->PlayWhenSent(); }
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
  // The pages that send: they wait for a connection.
  std::vector<QWidget*> SendingPages() const;
  void BuildMenus();
  void BuildSendProgress();
  void BuildStatusLine();
  // The sound file's lines of what the editor holds now: the values, the category, the description.
  std::vector<std::string> CurrentSoundLines() const;
  // The title: the program and its credit until a sound is named, then the sound, with the
  // mark of edits since it was named.
  void ShowTitle();
  void ConnectPages();
  // The bar beside the menus and the status line, from the output's counters.
  void ShowSendProgress(const OutputStats& stats);
  void ShowSendingStatus(const OutputStats& stats);
  // The question before closing while messages wait, its count following the queue.
  bool ConfirmCloseWhileSending();
  // A run ended short: a closing text that waits would say the instrument holds the values.
  void EndPendingStatus(const char* text);

  ProgramModel& model_;
  Dialogs& dialogs_;
  DocumentOpener openDocument_;
  QPointer<SponsorWindow> sponsor_;
  MidiOutputPort& MidOut;
  bool closed_ = false;
  bool sponsorOwned_ = false;
  uint64_t progressBase_ = 0;                 // messages sent before the current run of waiting ones
  std::optional<std::string> pendingStatus_;  // shown once the output's queue is empty
  std::string soundName_;                     // the sound the title names; none at start
  std::vector<std::string> namedLines_;       // what the editor held when it was named
  std::unique_ptr<TableChangeNotice> editsNotice_;

  QTabWidget* pages_ = nullptr;
  FilesPage* filesPage_ = nullptr;
  SoundInfoPage* soundInfoPage_ = nullptr;
  EditSoundPage* editSoundPage_ = nullptr;
  RandomPage* randomPage_ = nullptr;
  CleanUpPage* cleanUpPage_ = nullptr;
  MidiPage* midiPage_ = nullptr;
  HistoryPage* historyPage_ = nullptr;
  ListenPage* listenPage_ = nullptr;
  QLabel* compareIndicator_ = nullptr;  // "Comparing: A" or "B" in the status bar while comparing

  QMenu* filesMenu_ = nullptr;
  QAction* loadSoundItem_ = nullptr;
  QAction* saveSoundItem_ = nullptr;
  QAction* initSoundItem_ = nullptr;
  QAction* getSoundItem_ = nullptr;
  QAction* importSysExItem_ = nullptr;
  QAction* exportSysExItem_ = nullptr;
  QAction* loadRandomItem_ = nullptr;
  QAction* saveRandomItem_ = nullptr;
  QAction* loadCleanupItem_ = nullptr;
  QAction* saveCleanupItem_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QAction* undoItem_ = nullptr;
  QAction* playItem_ = nullptr;
  QAction* compareItem_ = nullptr;
  QAction* historyBackItem_ = nullptr;
  QAction* historyForwardItem_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  QAction* helpItem_ = nullptr;
  QAction* aboutItem_ = nullptr;
  QAction* showInProgramItem_ = nullptr;
  QPointer<DocumentWindow> document_;
  QAction* sponsorItem_ = nullptr;
  QProgressBar* SendProgress_ = nullptr;
  QLabel* statusLine_ = nullptr;
  QMenu* InpPop_ = nullptr;
  QAction* addToCleanUpItem_ = nullptr;
};

}  // namespace vexmora
