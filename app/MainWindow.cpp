#include "MainWindow.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QUrl>
#include <QWindow>

#include "Connection.h"
#include "Credits.h"
#include "DisabledNotice.h"
#include "InstrumentSound.h"
#include "Look.h"
#include "ProgramPaths.h"
#include "ProgramSettings.h"
#include "QtText.h"
#include "RunGuarded.h"
#include "SoundFile.h"

namespace vexmora {

namespace {

constexpr const char* kConnectFirst = "Connect a MIDI device on the MIDI page to edit";
// Whether "Help" and "About" open in the program's window even where the desktop could open them.
constexpr const char* kShowInProgramKey = "help/showInProgram";
// The page shown when the editor closed, by its object name, shown again at the next start.
constexpr const char* kShownPageKey = "window/page";
// Where and how large the window was when it closed.
constexpr const char* kGeometryKey = "window/geometry";
// The window's size at a first start; it may be made larger, or smaller down to what the
// pages need.
constexpr QSize kDefaultSize(800, 557);

// The texts with which the commands end; they stand for the instrument's side too.
// A sound's closing text ("Sound from a.syx" after an import) also waits for the queue.
bool IsClosingStatus(const std::string& text) {
  return text == "Ready..." || text == "Ready" || text.rfind("Sound from ", 0) == 0;
}

}  // namespace

DocumentOpener DesktopDocumentOpener() {
  return [](const std::filesystem::path& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(path)));
  };
}

MainWindow::MainWindow(ProgramModel& model, ProgramFolders folders, Dialogs& dialogs,
                       DocumentOpener openDocument, SponsorWindow* sponsor, MidiInputPort& midIn,
                       MidiOutputPort& midOut, DeviceInquiry* inquiry, QWidget* parent)
    : QMainWindow(parent),
      model_(model),
      dialogs_(dialogs),
      openDocument_(std::move(openDocument)),
      sponsor_(sponsor),
      MidOut(midOut) {
  model_.Folders = std::move(folders);
  model_.Data = DataFilesOf(model_.Folders);
  setObjectName(QStringLiteral("MainWindow"));
  setFont(WindowFont());
  BuildPages(midIn, midOut, inquiry);
  BuildMenus();
  BuildSendProgress();
  BuildStatusLine();
  ConnectPages();
  PlaceOnTheScreen();
  FormCreate();
  editSoundPage_->Attach();
  // What the start-up left is the editor's sound until one is named; edits from here on mark it.
  namedLines_ = CurrentSoundLines();
  historyPage_->BeginRun();
  randomPage_->KeepFromNowOn();
  cleanUpPage_->KeepFromNowOn();
  ShowTitle();
  editsNotice_ = std::make_unique<TableChangeNotice>(model_.InputGrid, [this] { ShowTitle(); });
  connect(soundInfoPage_->CategoryCombo, &QComboBox::currentTextChanged, this, [this] { editsNotice_->Note(); });
  connect(soundInfoPage_->DescriptionEdit, &QLineEdit::textChanged, this, [this] { editsNotice_->Note(); });
}

MainWindow::~MainWindow() = default;

std::function<void()> MainWindow::Guarded(void (MainWindow::*handler)(), bool manyValues) {
  return [this, handler, manyValues] {
    RunGuarded(dialogs_, [&] { (this->*handler)(); });
    if (manyValues) ManyValuesChanged();
  };
}

void MainWindow::BuildPages(MidiInputPort& midIn, MidiOutputPort& midOut, DeviceInquiry* inquiry) {
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("Pages"));
  setCentralWidget(pages_);

  filesPage_ = new FilesPage(model_, *this);
  soundInfoPage_ = new SoundInfoPage;
  editSoundPage_ = new EditSoundPage(model_, *this);
  randomPage_ = new RandomPage(model_, *this);
  cleanUpPage_ = new CleanUpPage(model_, *this);
  midiPage_ = new MidiPage(model_, *this, midIn, midOut, inquiry);
  historyPage_ = new HistoryPage(model_, *this);
  historyPage_->SetCategorySource([this] { return soundInfoPage_->CategoryForFile(); });
  listenPage_ = new ListenPage(model_, *this, *historyPage_);
  const std::pair<QWidget*, const char*> pages[] = {
      {filesPage_, "FilesPage"},    {soundInfoPage_, "SoundInfoPage"}, {editSoundPage_, "EditSoundPage"},
      {randomPage_, "RandomPage"},  {cleanUpPage_, "CleanUpPage"},     {midiPage_, "MidiPage"},
      {historyPage_, "HistoryPage"}, {listenPage_, "ListenPage"}};
  const char* captions[] = {"Files", "Sound Spec", "Edit Sound", "Random", "CleanUp", "MIDI", "History", "Listen"};
  for (int i = 0; i < 8; ++i) {
    pages[i].first->setObjectName(QString::fromLatin1(pages[i].second));
    pages_->addTab(pages[i].first, QString::fromLatin1(captions[i]));
  }
  // The pages that send say why they wait while there is no connection.
  for (QWidget* page : SendingPages())
    new DisabledNotice(QString::fromLatin1(kConnectFirst), page);
  // The "Files" page waits for a connection from the start.
  filesPage_->setEnabled(false);
  pages_->setCurrentWidget(midiPage_);
  const QString shown = ProgramSettings().value(QString::fromLatin1(kShownPageKey)).toString();
  for (int i = 0; i < pages_->count(); ++i)
    if (!shown.isEmpty() && pages_->widget(i)->objectName() == shown) pages_->setCurrentIndex(i);
  connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
    if (QWidget* page = pages_->widget(i))
      ProgramSettings().setValue(QString::fromLatin1(kShownPageKey), page->objectName());
  });

  InpPop_ = new QMenu(this);
  InpPop_->setObjectName(QStringLiteral("InpPop"));
  addToCleanUpItem_ = InpPop_->addAction(QStringLiteral("Add To CleanUp"));
  addToCleanUpItem_->setObjectName(QStringLiteral("AddToCleanUpItem"));
  connect(editSoundPage_->InputGridView, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { InpPop_->popup(editSoundPage_->InputGridView->viewport()->mapToGlobal(at)); });
}

void MainWindow::BuildMenus() {
  // Each item has an access letter of its own in its menu ('&' before it).
  auto item = [](QMenu* menu, const char* text, const char* name) {
    QAction* a = menu->addAction(QString::fromLatin1(text));
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  auto separator = [](QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
  };

  filesMenu_ = menuBar()->addMenu(QStringLiteral("&Files"));
  filesMenu_->setObjectName(QStringLiteral("FilesMenu"));
  loadSoundItem_ = item(filesMenu_, "&Load Sound", "LoadSoundItem");
  saveSoundItem_ = item(filesMenu_, "&Save Sound", "SaveSoundItem");
  initSoundItem_ = item(filesMenu_, "&Init Sound", "InitSoundItem");
  getSoundItem_ = item(filesMenu_, "&Get Sound", "GetSoundItem");
  importSysExItem_ = item(filesMenu_, "I&mport SysEx...", "ImportSysExItem");
  exportSysExItem_ = item(filesMenu_, "E&xport SysEx...", "ExportSysExItem");
  separator(filesMenu_, "RandomSeparator");
  loadRandomItem_ = item(filesMenu_, "Load &Random", "LoadRandomItem");
  saveRandomItem_ = item(filesMenu_, "Save R&andom", "SaveRandomItem");
  separator(filesMenu_, "CleanupSeparator");
  loadCleanupItem_ = item(filesMenu_, "Load &Cleanup", "LoadCleanupItem");
  saveCleanupItem_ = item(filesMenu_, "Save Clea&nup", "SaveCleanupItem");
  filesMenu_->menuAction()->setEnabled(false);

  editMenu_ = menuBar()->addMenu(QStringLiteral("&Edit"));
  editMenu_->setObjectName(QStringLiteral("EditMenu"));
  undoItem_ = item(editMenu_, "&Undo", "UndoItem");
  undoItem_->setEnabled(false);
  historyBackItem_ = item(editMenu_, "&Back in History", "HistoryBackItem");
  historyForwardItem_ = item(editMenu_, "&Forward in History", "HistoryForwardItem");
  playItem_ = item(editMenu_, "&Play Test Note", "PlayItem");
  compareItem_ = item(editMenu_, "&Compare A/B", "CompareItem");
  editMenu_->menuAction()->setEnabled(false);

  helpMenu_ = menuBar()->addMenu(QStringLiteral("&Help"));
  helpMenu_->setObjectName(QStringLiteral("HelpMenu"));
  helpItem_ = item(helpMenu_, "&Help", "HelpItem");
  aboutItem_ = item(helpMenu_, "&About", "AboutItem");
  showInProgramItem_ = item(helpMenu_, "Show in the &program", "ShowInProgramItem");
  showInProgramItem_->setCheckable(true);
  showInProgramItem_->setChecked(ReadBoolSetting(kShowInProgramKey, false));
  connect(showInProgramItem_, &QAction::toggled, this,
          [](bool on) { ProgramSettings().setValue(QString::fromLatin1(kShowInProgramKey), on); });
  sponsorItem_ = item(helpMenu_, "&Sponsor", "SponsorItem");
  // F1 always; the keys of the "Files" and "Edit" items only while those menus work.
  helpItem_->setShortcut(QKeySequence::HelpContents);
}

void MainWindow::BuildSendProgress() {
  // The menu bar places its corner by the corner's size hint: a box whose layout keeps the
  // bar's room while the bar is hidden, so that it shows whole when it comes.
  auto* corner = new QWidget(this);
  auto* cornerLayout = new QHBoxLayout(corner);
  cornerLayout->setContentsMargins(4, 1, 4, 1);
  SendProgress_ = new QProgressBar(corner);
  SendProgress_->setObjectName(QStringLiteral("SendProgress"));
  SendProgress_->setFixedWidth(228);
  SendProgress_->setFormat(QStringLiteral("Sending %v of %m"));
  QSizePolicy keepRoom = SendProgress_->sizePolicy();
  keepRoom.setRetainSizeWhenHidden(true);
  SendProgress_->setSizePolicy(keepRoom);
  cornerLayout->addWidget(SendProgress_);
  SendProgress_->hide();
  menuBar()->setCornerWidget(corner, Qt::TopRightCorner);
}

void MainWindow::BuildStatusLine() {
  statusLine_ = new QLabel(this);
  statusLine_->setObjectName(QStringLiteral("StatusLine"));
  statusBar()->addWidget(statusLine_, 1);
  compareIndicator_ = new QLabel(this);
  compareIndicator_->setObjectName(QStringLiteral("CompareIndicator"));
  compareIndicator_->setContentsMargins(0, 0, 12, 0);  // apart from the credit beside it
  statusBar()->addPermanentWidget(compareIndicator_);
  compareIndicator_->hide();
  // The credit stays in sight once the title names a sound.
  auto* credit = new QLabel(QString::fromUtf8(kCredit), this);
  credit->setObjectName(QStringLiteral("CreditLabel"));
  credit->setContentsMargins(0, 0, 6, 0);
  statusBar()->addPermanentWidget(credit);
  statusBar()->setSizeGripEnabled(false);
}

std::vector<std::string> MainWindow::CurrentSoundLines() const {
  return SoundFileLines(model_.InputGrid, FromQString(soundInfoPage_->CategoryCombo->currentText()),
                        FromQString(soundInfoPage_->DescriptionEdit->text()));
}

void MainWindow::NameSound(const std::string& name) {
  soundName_ = name;
  namedLines_ = CurrentSoundLines();
  ShowTitle();
}

void MainWindow::ShowTitle() {
  // "[*]" is where Qt shows the mark of a modified window.
  const QString program = QString::fromUtf8(kProgramName);
  setWindowTitle(soundName_.empty() ? program + QStringLiteral("[*] - ") + QString::fromUtf8(kCredit)
                                    : ToQString(soundName_) + QStringLiteral("[*] - ") + program);
  setWindowModified(CurrentSoundLines() != namedLines_);
}

void MainWindow::ConnectPages() {
  const std::pair<QAction*, void (MainWindow::*)()> commands[] = {{saveSoundItem_, &MainWindow::SaveSoundClick},
                                                                  {exportSysExItem_, &MainWindow::ExportSysExClick},
                                                                  {loadRandomItem_, &MainWindow::LoadRandomClick},
                                                                  {saveRandomItem_, &MainWindow::SaveRandomClick},
                                                                  {loadCleanupItem_, &MainWindow::LoadCleanupClick},
                                                                  {saveCleanupItem_, &MainWindow::SaveCleanupClick},
                                                                  {addToCleanUpItem_, &MainWindow::AddToCleanUpClick},
                                                                  {helpItem_, &MainWindow::HelpClick},
                                                                  {aboutItem_, &MainWindow::AboutClick},
                                                                  {sponsorItem_, &MainWindow::SponsorClick}};
  for (const auto& [action, handler] : commands) connect(action, &QAction::triggered, this, Guarded(handler));
  // These change many values.
  for (const auto& [action, handler] :
       {std::pair{loadSoundItem_, &MainWindow::LoadSoundClick}, std::pair{initSoundItem_, &MainWindow::InitSoundClick},
        std::pair{importSysExItem_, &MainWindow::ImportSysExClick}, std::pair{undoItem_, &MainWindow::UndoClick}})
    connect(action, &QAction::triggered, this, Guarded(handler, true));

  connect(getSoundItem_, &QAction::triggered, this, Guarded(&MainWindow::GetSoundClick));
  connect(historyBackItem_, &QAction::triggered, this,
          [this] { RunGuarded(dialogs_, [&] { historyPage_->BackClick(); }); });
  connect(historyForwardItem_, &QAction::triggered, this,
          [this] { RunGuarded(dialogs_, [&] { historyPage_->ForwardClick(); }); });
  connect(playItem_, &QAction::triggered, this, [this] { RunGuarded(dialogs_, [&] { midiPage_->TestNote->PlayClick(); }); });
  connect(compareItem_, &QAction::triggered, this,
          [this] { RunGuarded(dialogs_, [&] { listenPage_->Compare->CompareClick(); }); });
  // Which sound of a comparison is on the instrument, in sight from every page.
  connect(listenPage_->Compare, &ComparePanel::soundingChanged, this, [this](const QString& side) {
    compareIndicator_->setText(side.isEmpty() ? QString() : QStringLiteral("Comparing: %1").arg(side));
    compareIndicator_->setVisible(!side.isEmpty());
  });
  // A sound from the history is sent like a command's.
  connect(historyPage_, &HistoryPage::soundSent, midiPage_->TestNote, &TestNotePanel::PlayAfterCommand);
  // What the instrument sends wrong is counted on the MIDI page, not a box each; a dump that
  // "Get Sound" asked for is the answer to the command and says its problem in a box too.
  connect(midiPage_, &MidiPage::soundReceived, this, [this](const std::vector<uint8_t>& dump, bool asked) {
    RunGuarded(dialogs_, [&] {
      try {
        ShowInstrumentSound(dump);
      } catch (const ProgramDumpError& e) {
        midiPage_->WireProblem(e.what());
        if (asked) throw;
      }
    });
    ManyValuesChanged();
  });
  connect(midiPage_, &MidiPage::valueReceived, this, [this](const std::vector<uint8_t>& change) {
    RunGuarded(dialogs_, [&] {
      try {
        ShowInstrumentValue(change);
      } catch (const ReceivedValueError& e) {
        midiPage_->WireProblem(e.what());
      }
    });
  });
  connect(midiPage_, &MidiPage::connectionChanged, this, &MainWindow::ApplyConnectionState);
  connect(midiPage_, &MidiPage::reconnected, editSoundPage_, [this] { editSoundPage_->ShowMayDiffer(true); });
  connect(midiPage_, &MidiPage::connectionChanged, editSoundPage_, [this] { editSoundPage_->ShowMayDiffer(false); });
  connect(midiPage_, &MidiPage::refusalsChanged, editSoundPage_, &EditSoundPage::ShowRefusals);
  connect(midiPage_, &MidiPage::outputStatus, this, [this](const OutputStats& s) {
    ShowSendingStatus(s);
    ShowSendProgress(s);
  });
  connect(midiPage_, &MidiPage::sendingFailed, this, [this] { EndPendingStatus("Sending failed"); });
  connect(midiPage_, &MidiPage::sendingStopped, this, [this] { EndPendingStatus("Sending stopped"); });
}

std::vector<QWidget*> MainWindow::SendingPages() const {
  return {filesPage_, editSoundPage_, randomPage_, historyPage_, listenPage_};
}

void MainWindow::ApplyConnectionState(bool connected) {
  // A disabled menu does not disable its items, so their keys go with the connection.
  loadSoundItem_->setShortcut(connected ? QKeySequence(QKeySequence::Open) : QKeySequence());
  saveSoundItem_->setShortcut(connected ? QKeySequence(QKeySequence::Save) : QKeySequence());
  undoItem_->setShortcut(connected ? QKeySequence(QKeySequence::Undo) : QKeySequence());
  getSoundItem_->setShortcut(connected ? QKeySequence(Qt::CTRL | Qt::Key_G) : QKeySequence());
  historyBackItem_->setShortcut(connected ? QKeySequence(Qt::ALT | Qt::Key_Left) : QKeySequence());
  historyForwardItem_->setShortcut(connected ? QKeySequence(Qt::ALT | Qt::Key_Right) : QKeySequence());
  playItem_->setShortcut(connected ? QKeySequence(Qt::CTRL | Qt::Key_P) : QKeySequence());
  compareItem_->setShortcut(connected ? QKeySequence(Qt::CTRL | Qt::Key_B) : QKeySequence());
  for (QWidget* page : SendingPages()) {
    page->setEnabled(connected);
    pages_->setTabToolTip(pages_->indexOf(page), connected ? QString() : QString::fromLatin1(kConnectFirst));
  }
  randomPage_->Tab("Edit - Basic")->setEnabled(connected);
  filesMenu_->menuAction()->setEnabled(connected);
  editMenu_->menuAction()->setEnabled(connected);
}

void MainWindow::CommandDone(const std::string& name) {
  historyPage_->CommandDone(name);
  midiPage_->TestNote->PlayAfterCommand();
}

void MainWindow::SetStatus(const std::string& text) {
  pendingStatus_.reset();
  const OutputStats s = MidOut.IsOpen() ? MidOut.Stats() : OutputStats{};
  if (IsClosingStatus(text) && s.waiting > 0) {
    pendingStatus_ = text;
    ShowSendingStatus(s);
    return;
  }
  statusLine_->setText(ToQString(text));
}

void MainWindow::ShowSendingStatus(const OutputStats& s) {
  if (!pendingStatus_) return;
  if (s.waiting == 0) {
    statusLine_->setText(ToQString(*pendingStatus_));
    pendingStatus_.reset();
    return;
  }
  const uint64_t done = s.sent + s.failed - progressBase_;
  statusLine_->setText(QStringLiteral("Sending %1 of %2...").arg(done).arg(done + s.waiting));
}

void MainWindow::EndPendingStatus(const char* text) {
  if (!pendingStatus_) return;
  pendingStatus_.reset();
  statusLine_->setText(QString::fromLatin1(text));
}

void MainWindow::ShowSendProgress(const OutputStats& s) {
  if (s.waiting == 0) {
    SendProgress_->hide();
    progressBase_ = s.sent + s.failed;
    return;
  }
  const uint64_t done = s.sent + s.failed - progressBase_;
  SendProgress_->setRange(0, static_cast<int>(done + s.waiting));
  SendProgress_->setValue(static_cast<int>(done));
  SendProgress_->show();
}

void MainWindow::HelpClick() { ShowDocument(model_.Data.File("Help.txt")); }

void MainWindow::AboutClick() { ShowDocument(model_.Data.File("About.txt")); }

void MainWindow::ShowDocument(const std::filesystem::path& file) {
  if (!showInProgramItem_->isChecked() && openDocument_(file)) return;
  if (!document_) document_ = new DocumentWindow(this);
  document_->Show(file);
}

void MainWindow::SponsorClick() {
  if (!sponsor_) return;
  sponsor_->show();
  sponsor_->raise();
  sponsor_->activateWindow();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Once this window is on the screen, the sponsor window stays above it alone, under its
  // dialogs. Not before: a window manager keeps a dialog above its owner only when the owner
  // is one of its windows already as the dialog appears.
  if (sponsor_ && !sponsorOwned_ && windowHandle()) windowHandle()->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed() && sponsor_ &&
      !sponsorOwned_) {
    sponsorOwned_ = true;
    windowHandle()->removeEventFilter(this);
    // After this event: the sponsor window is made anew as a dialog of this one.
    QMetaObject::invokeMethod(this, [this] { if (sponsor_) sponsor_->StayAbove(this); }, Qt::QueuedConnection);
  }
  return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::ConfirmCloseWhileSending() {
  if (closed_ || midiPage_->WaitingToSend() == 0) return true;
  // The count goes down while the question is up; once nothing waits, there is nothing to lose.
  return dialogs_.ConfirmLive([this]() -> std::optional<std::string> {
    const size_t waiting = midiPage_->WaitingToSend();
    if (waiting == 0) return std::nullopt;
    return StillSendingQuestion(waiting);
  });
}

void MainWindow::PlaceOnTheScreen() {
  // Where the user left it, or centred at the default size; either way inside the screen's free
  // area (a small screen or a large scale leaves less room), and never below what the pages
  // need. Placed before it is first shown: moving a mapped window leaves stale areas on some
  // displays.
  const QByteArray kept = ProgramSettings().value(QString::fromLatin1(kGeometryKey)).toByteArray();
  if (!kept.isEmpty() && restoreGeometry(kept)) return;
  QSize size = kDefaultSize.expandedTo(minimumSizeHint());
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) size = size.boundedTo(screen->availableGeometry().size()).expandedTo(minimumSizeHint());
  resize(size);
  if (screen) move(screen->availableGeometry().center() - rect().center());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!ConfirmCloseWhileSending()) {
    event->ignore();
    return;
  }
  ProgramSettings().setValue(QString::fromLatin1(kGeometryKey), saveGeometry());
  FormClose();
  QMainWindow::closeEvent(event);
}

}  // namespace vexmora
