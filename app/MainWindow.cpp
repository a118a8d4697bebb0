#include "MainWindow.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QUrl>

#include "Connection.h"
#include "Credits.h"
#include "DisabledNotice.h"
#include "Look.h"
#include "ProgramPaths.h"
#include "ProgramSettings.h"
#include "QtText.h"
#include "RunGuarded.h"

namespace vexmora {

namespace {

constexpr const char* kConnectFirst = "Connect a MIDI device on the MIDI page to edit";
// Whether "Help" and "About" open in the program's window even where the desktop could open them.
constexpr const char* kShowInProgramKey = "help/showInProgram";

// The texts with which the commands end; they stand for the instrument's side too.
// A sound's closing caption ("Sound from a.syx" after an import) also waits for the queue.
bool IsClosingCaption(const std::string& text) {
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
  setObjectName(QStringLiteral("F1"));
  setFont(WindowFont());
  setWindowTitle(QString::fromUtf8(kProgramName) + QString::fromUtf8(kCreditLine));
  BuildPages(midIn, midOut, inquiry);
  BuildMenus();
  BuildSendProgress();
  ConnectPages();
  // A fixed client area under the menu bar; the window cannot be resized.
  adjustSize();
  setFixedSize(sizeHint());
  // Centred before it is first shown; moving a mapped window leaves stale areas on some displays.
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
  FormCreate();
  TabSheet1_->Attach();
}

MainWindow::~MainWindow() = default;

std::function<void()> MainWindow::Guarded(void (MainWindow::*handler)(), bool manyValues) {
  return [this, handler, manyValues] {
    RunGuarded(dialogs_, [&] { (this->*handler)(); });
    if (manyValues) ManyValuesChanged();
  };
}

void MainWindow::BuildPages(MidiInputPort& midIn, MidiOutputPort& midOut, DeviceInquiry* inquiry) {
  V_ = new QTabWidget(this);
  V_->setObjectName(QStringLiteral("V"));
  V_->setFixedSize(800, 534);
  setCentralWidget(V_);

  Tabsheet9_ = new FilesPage(model_, *this);
  TabSheet12_ = new SoundInfoPage;
  TabSheet1_ = new EditSoundPage(model_, *this);
  TabSheet2_ = new RandomPage(model_, *this);
  TabSheet8_ = new CleanUpPage(model_, *this);
  TabSheet10_ = new MidiPage(model_, *this, midIn, midOut, inquiry);
  TabSheet13_ = new HistoryPage(model_, *this);
  TabSheet13_->SetCategorySource([this] { return FromQString(TabSheet12_->ComboBox1->currentText()); });
  const std::pair<QWidget*, const char*> pages[] = {
      {Tabsheet9_, "Tabsheet9"}, {TabSheet12_, "TabSheet12"}, {TabSheet1_, "TabSheet1"},  {TabSheet2_, "TabSheet2"},
      {TabSheet8_, "TabSheet8"}, {TabSheet10_, "TabSheet10"}, {TabSheet13_, "TabSheet13"}};
  const char* captions[] = {"Files", "Sound Spec", "Edit Sound", "Random", "CleanUp", "MIDI", "History"};
  for (int i = 0; i < 7; ++i) {
    pages[i].first->setObjectName(QString::fromLatin1(pages[i].second));
    V_->addTab(pages[i].first, QString::fromLatin1(captions[i]));
  }
  // The pages that send say why they wait while there is no connection.
  for (QWidget* page : {static_cast<QWidget*>(Tabsheet9_), static_cast<QWidget*>(TabSheet1_),
                        static_cast<QWidget*>(TabSheet2_), static_cast<QWidget*>(TabSheet13_)})
    new DisabledNotice(QString::fromLatin1(kConnectFirst), page);
  // The "Files" page waits for a connection from the start.
  Tabsheet9_->setEnabled(false);
  V_->setCurrentWidget(TabSheet10_);

  InpPop_ = new QMenu(this);
  InpPop_->setObjectName(QStringLiteral("InpPop"));
  AddToCleanUp1_ = InpPop_->addAction(QStringLiteral("Add To CleanUp"));
  AddToCleanUp1_->setObjectName(QStringLiteral("AddToCleanUp1"));
  connect(TabSheet1_->InputGridView, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { InpPop_->popup(TabSheet1_->InputGridView->viewport()->mapToGlobal(at)); });
}

void MainWindow::BuildMenus() {
  auto item = [](QMenu* menu, const char* text, const char* name) {
    QAction* a = menu->addAction(QString::fromLatin1(text));
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  auto separator = [](QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
  };

  Files1_ = menuBar()->addMenu(QStringLiteral("&Files"));
  Files1_->setObjectName(QStringLiteral("Files1"));
  Load1_ = item(Files1_, "Load Sound", "Load1");
  Save1_ = item(Files1_, "Save Sound", "Save1");
  InitFile1_ = item(Files1_, "Init Sound", "InitFile1");
  GetSound1_ = item(Files1_, "Get Sound", "GetSound1");
  ImportSysEx1_ = item(Files1_, "Import SysEx...", "ImportSysEx1");
  ExportSysEx1_ = item(Files1_, "Export SysEx...", "ExportSysEx1");
  separator(Files1_, "N1");
  LoadRndLst1_ = item(Files1_, "Load Random", "LoadRndLst1");
  SaveRndLst1_ = item(Files1_, "Save Random", "SaveRndLst1");
  separator(Files1_, "N2");
  LoadCleanup1_ = item(Files1_, "Load Cleanup", "LoadCleanup1");
  SaveCleanup1_ = item(Files1_, "Save Cleanup", "SaveCleanup1");
  Files1_->menuAction()->setEnabled(false);

  Edit1_ = menuBar()->addMenu(QStringLiteral("&Edit"));
  Edit1_->setObjectName(QStringLiteral("Edit1"));
  Undo1_ = item(Edit1_, "Undo", "Undo1");
  Undo1_->setEnabled(false);
  HistoryBack1_ = item(Edit1_, "Back in History", "HistoryBack1");
  HistoryForward1_ = item(Edit1_, "Forward in History", "HistoryForward1");
  Edit1_->menuAction()->setEnabled(false);

  Help1_ = menuBar()->addMenu(QStringLiteral("&Help"));
  Help1_->setObjectName(QStringLiteral("Help1"));
  Help2_ = item(Help1_, "Help", "Help2");
  About1_ = item(Help1_, "About", "About1");
  ShowInProgram1_ = item(Help1_, "Show in the program", "ShowInProgram1");
  ShowInProgram1_->setCheckable(true);
  ShowInProgram1_->setChecked(ProgramSettings().value(QString::fromLatin1(kShowInProgramKey), false).toBool());
  connect(ShowInProgram1_, &QAction::toggled, this,
          [](bool on) { ProgramSettings().setValue(QString::fromLatin1(kShowInProgramKey), on); });
  Sponsor1_ = item(Help1_, "Sponsor", "Sponsor1");
  // F1 always; the keys of the "Files" and "Edit" items only while those menus work.
  Help2_->setShortcut(QKeySequence::HelpContents);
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

void MainWindow::ConnectPages() {
  const std::pair<QAction*, void (MainWindow::*)()> commands[] = {{Save1_, &MainWindow::Save1Click},
                                                                  {ExportSysEx1_, &MainWindow::ExportSysEx1Click},
                                                                  {LoadRndLst1_, &MainWindow::LoadRndLst1Click},
                                                                  {SaveRndLst1_, &MainWindow::SaveRndLst1Click},
                                                                  {LoadCleanup1_, &MainWindow::LoadCleanup1Click},
                                                                  {SaveCleanup1_, &MainWindow::SaveCleanup1Click},
                                                                  {AddToCleanUp1_, &MainWindow::AddToCleanUp1Click},
                                                                  {Help2_, &MainWindow::Help2Click},
                                                                  {About1_, &MainWindow::About1Click},
                                                                  {Sponsor1_, &MainWindow::Sponsor1Click}};
  for (const auto& [action, handler] : commands) connect(action, &QAction::triggered, this, Guarded(handler));
  // These change many values.
  for (const auto& [action, handler] :
       {std::pair{Load1_, &MainWindow::Load1Click}, std::pair{InitFile1_, &MainWindow::InitFile1Click},
        std::pair{ImportSysEx1_, &MainWindow::ImportSysEx1Click}, std::pair{Undo1_, &MainWindow::Undo1Click}})
    connect(action, &QAction::triggered, this, Guarded(handler, true));

  connect(GetSound1_, &QAction::triggered, this, Guarded(&MainWindow::GetSound1Click));
  connect(HistoryBack1_, &QAction::triggered, this, [this] { RunGuarded(dialogs_, [&] { TabSheet13_->BackClick(); }); });
  connect(HistoryForward1_, &QAction::triggered, this,
          [this] { RunGuarded(dialogs_, [&] { TabSheet13_->ForwardClick(); }); });
  connect(TabSheet10_, &MidiPage::soundReceived, this, [this](const std::vector<uint8_t>& dump) {
    RunGuarded(dialogs_, [&] { ShowInstrumentSound(dump); });
    ManyValuesChanged();
  });
  connect(TabSheet10_, &MidiPage::valueReceived, this,
          [this](const std::vector<uint8_t>& change) { RunGuarded(dialogs_, [&] { ShowInstrumentValue(change); }); });
  connect(TabSheet10_, &MidiPage::connectionChanged, this, &MainWindow::ApplyConnectionState);
  connect(TabSheet10_, &MidiPage::outputStatus, this, [this](const OutputStats& s) {
    ShowSendingCaption(s);
    ShowSendProgress(s);
  });
  connect(TabSheet10_, &MidiPage::sendingFailed, this, [this] { EndPendingCaption("Sending failed"); });
  connect(TabSheet10_, &MidiPage::sendingStopped, this, [this] { EndPendingCaption("Sending stopped"); });
}

void MainWindow::ApplyConnectionState(bool connected) {
  // A disabled menu does not disable its items, so their keys go with the connection.
  Load1_->setShortcut(connected ? QKeySequence(QKeySequence::Open) : QKeySequence());
  Save1_->setShortcut(connected ? QKeySequence(QKeySequence::Save) : QKeySequence());
  Undo1_->setShortcut(connected ? QKeySequence(QKeySequence::Undo) : QKeySequence());
  GetSound1_->setShortcut(connected ? QKeySequence(Qt::CTRL | Qt::Key_G) : QKeySequence());
  HistoryBack1_->setShortcut(connected ? QKeySequence(Qt::ALT | Qt::Key_Left) : QKeySequence());
  HistoryForward1_->setShortcut(connected ? QKeySequence(Qt::ALT | Qt::Key_Right) : QKeySequence());
  for (QWidget* page : {static_cast<QWidget*>(Tabsheet9_), static_cast<QWidget*>(TabSheet1_),
                        static_cast<QWidget*>(TabSheet2_), static_cast<QWidget*>(TabSheet13_)}) {
    page->setEnabled(connected);
    V_->setTabToolTip(V_->indexOf(page), connected ? QString() : QString::fromLatin1(kConnectFirst));
  }
  TabSheet2_->Tab("Edit - Basic")->setEnabled(connected);
  Files1_->menuAction()->setEnabled(connected);
  Edit1_->menuAction()->setEnabled(connected);
}

void MainWindow::SetCaption(const std::string& text) {
  pendingCaption_.reset();
  const OutputStats s = MidOut.IsOpen() ? MidOut.Stats() : OutputStats{};
  if (IsClosingCaption(text) && s.waiting > 0) {
    pendingCaption_ = text;
    ShowSendingCaption(s);
    return;
  }
  setWindowTitle(ToQString(text));
}

void MainWindow::ShowSendingCaption(const OutputStats& s) {
  if (!pendingCaption_) return;
  if (s.waiting == 0) {
    setWindowTitle(ToQString(*pendingCaption_));
    pendingCaption_.reset();
    return;
  }
  const uint64_t done = s.sent + s.failed - progressBase_;
  setWindowTitle(QStringLiteral("Sending %1 of %2...").arg(done).arg(done + s.waiting));
}

void MainWindow::EndPendingCaption(const char* text) {
  if (!pendingCaption_) return;
  pendingCaption_.reset();
  setWindowTitle(QString::fromLatin1(text));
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

void MainWindow::Help2Click() { ShowDocument(model_.Data.File("Help.txt")); }

void MainWindow::About1Click() { ShowDocument(model_.Data.File("About.txt")); }

void MainWindow::ShowDocument(const std::filesystem::path& file) {
  if (!ShowInProgram1_->isChecked() && openDocument_(file)) return;
  if (!document_) document_ = new DocumentWindow(this);
  document_->Show(file);
}

void MainWindow::Sponsor1Click() {
  if (!sponsor_) return;
  sponsor_->show();
  sponsor_->raise();
  sponsor_->activateWindow();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Once this window is there, the sponsor window stays above it alone, under its dialogs.
  if (sponsor_ && !sponsorOwned_) {
    sponsorOwned_ = true;
    sponsor_->StayAbove(this);
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  const size_t waiting = closed_ ? 0 : TabSheet10_->WaitingToSend();
  if (waiting > 0 && !dialogs_.Confirm(StillSendingQuestion(waiting))) {
    event->ignore();
    return;
  }
  FormClose();
  QMainWindow::closeEvent(event);
}

}  // namespace vexmora
