#include "TF1.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QUrl>

#include "Credits.h"
#include "DisabledNotice.h"
#include "ListTables.h"
#include "Look.h"
#include "ParameterTables.h"
#include "ProgramPaths.h"
#include "QtText.h"

namespace vexmora {

namespace {

constexpr const char* kConnectFirst = "Connect a MIDI device on the MIDI page to edit";

}  // namespace

DocumentOpener DesktopDocumentOpener() {
  return [](const std::filesystem::path& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(path))); };
}

TF1::TF1(ProgramModel& model, std::filesystem::path programDir, Dialogs& dialogs, DocumentOpener openDocument,
         TF2* sponsor, MidiInputPort& midIn, MidiOutputPort& midOut, QWidget* parent)
    : QMainWindow(parent),
      MidIn(midIn),
      MidOut(midOut),
      model_(model),
      dialogs_(dialogs),
      openDocument_(std::move(openDocument)),
      sponsor_(sponsor) {
  model_.ProgramDir = std::move(programDir);
  setObjectName(QStringLiteral("F1"));
  setFont(WindowFont());
  setWindowTitle(QString::fromUtf8(kProgramName) + QString::fromUtf8(kCreditLine));
  BuildPages();
  BuildMenus();
  ConnectMidiPage();
  ConnectFilesAndRandomPages();
  ConnectBatchCommands();
  // How far the output's queue has got, beside the menus while messages are waiting.
  // The menu bar places its corner by the corner's size hint: a box whose layout keeps the
  // bar's room while the bar is hidden, so that it shows whole when it comes.
  auto* corner = new QWidget(this);
  auto* cornerLayout = new QHBoxLayout(corner);
  cornerLayout->setContentsMargins(4, 1, 4, 1);
  SendProgress = new QProgressBar(corner);
  SendProgress->setObjectName(QStringLiteral("SendProgress"));
  SendProgress->setFixedWidth(228);
  SendProgress->setFormat(QStringLiteral("Sending %v of %m"));
  QSizePolicy keepRoom = SendProgress->sizePolicy();
  keepRoom.setRetainSizeWhenHidden(true);
  SendProgress->setSizePolicy(keepRoom);
  cornerLayout->addWidget(SendProgress);
  SendProgress->hide();
  menuBar()->setCornerWidget(corner, Qt::TopRightCorner);
  // A fixed client area under the menu bar; the window cannot be resized.
  adjustSize();
  setFixedSize(sizeHint());
  // Centred before it is first shown; moving a mapped window leaves stale areas on some displays.
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
  FormCreate();
  TabSheet1->Attach(model_, dialogs_);
}

TF1::~TF1() {
  // The input's notification points at this window: the port is closed first, so that no
  // MIDI thread is calling it when it goes.
  MidIn.Close();
  MidIn.SetNotify({});
}

void TF1::BuildPages() {
  V = new QTabWidget(this);
  V->setObjectName(QStringLiteral("V"));
  V->setFixedSize(800, 534);
  setCentralWidget(V);

  Tabsheet9 = new FilesPage;
  TabSheet12 = new SoundInfoPage;
  TabSheet1 = new EditSoundPage(model_.InputGrid);
  TabSheet2 = new RandomPage(model_.RndGrid);
  TabSheet8 = new CleanUpPage(model_.cleangrid);
  TabSheet10 = new MidiPage(model_.Datagrid, model_.OptGrid, model_.SyxGrid);
  const std::pair<QWidget*, const char*> pages[] = {
      {Tabsheet9, "Tabsheet9"}, {TabSheet12, "TabSheet12"}, {TabSheet1, "TabSheet1"},
      {TabSheet2, "TabSheet2"}, {TabSheet8, "TabSheet8"},   {TabSheet10, "TabSheet10"}};
  const char* captions[] = {"Files", "Sound Spec", "Edit Sound", "Random", "CleanUp", "MIDI"};
  for (int i = 0; i < 6; ++i) {
    pages[i].first->setObjectName(QString::fromLatin1(pages[i].second));
    V->addTab(pages[i].first, QString::fromLatin1(captions[i]));
  }
  // The pages that send say why they wait while there is no connection.
  for (QWidget* page : {static_cast<QWidget*>(Tabsheet9), static_cast<QWidget*>(TabSheet1), static_cast<QWidget*>(TabSheet2)})
    new DisabledNotice(QString::fromLatin1(kConnectFirst), page);
  // The "Files" page waits for a connection from the start.
  Tabsheet9->setEnabled(false);
  V->setCurrentWidget(TabSheet10);

  InpPop = new QMenu(this);
  InpPop->setObjectName(QStringLiteral("InpPop"));
  AddToCleanUp1 = InpPop->addAction(QStringLiteral("Add To CleanUp"));
  AddToCleanUp1->setObjectName(QStringLiteral("AddToCleanUp1"));
  connect(TabSheet1->InputGrid, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { InpPop->popup(TabSheet1->InputGrid->viewport()->mapToGlobal(at)); });
}

void TF1::BuildMenus() {
  auto item = [](QMenu* menu, const char* text, const char* name) {
    QAction* a = menu->addAction(QString::fromLatin1(text));
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  auto separator = [](QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(QString::fromLatin1(name)); };

  Files1 = menuBar()->addMenu(QStringLiteral("&Files"));
  Files1->setObjectName(QStringLiteral("Files1"));
  Load1 = item(Files1, "Load Sound", "Load1");
  Save1 = item(Files1, "Save Sound", "Save1");
  InitFile1 = item(Files1, "Init Sound", "InitFile1");
  separator(Files1, "N1");
  LoadRndLst1 = item(Files1, "Load Random", "LoadRndLst1");
  SaveRndLst1 = item(Files1, "Save Random", "SaveRndLst1");
  separator(Files1, "N2");
  LoadCleanup1 = item(Files1, "Load Cleanup", "LoadCleanup1");
  SaveCleanup1 = item(Files1, "Save Cleanup", "SaveCleanup1");
  Files1->menuAction()->setEnabled(false);

  Edit1 = menuBar()->addMenu(QStringLiteral("&Edit"));
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Undo1 = item(Edit1, "Undo", "Undo1");
  Undo1->setEnabled(false);
  Edit1->menuAction()->setEnabled(false);

  Help1 = menuBar()->addMenu(QStringLiteral("&Help"));
  Help1->setObjectName(QStringLiteral("Help1"));
  Help2 = item(Help1, "Help", "Help2");
  About1 = item(Help1, "About", "About1");
  Sponsor1 = item(Help1, "Sponsor", "Sponsor1");
  // F1 always; the keys of the "Files" and "Edit" items only while those menus work.
  Help2->setShortcut(QKeySequence::HelpContents);
  connect(Help2, &QAction::triggered, this, &TF1::Help2Click);
  connect(About1, &QAction::triggered, this, &TF1::About1Click);
  connect(Sponsor1, &QAction::triggered, this, &TF1::Sponsor1Click);
}

void TF1::ApplyConnectionState(bool connected) {
  // A disabled menu does not disable its items, so their keys go with the connection.
  Load1->setShortcut(connected ? QKeySequence(QKeySequence::Open) : QKeySequence());
  Save1->setShortcut(connected ? QKeySequence(QKeySequence::Save) : QKeySequence());
  Undo1->setShortcut(connected ? QKeySequence(QKeySequence::Undo) : QKeySequence());
  Tabsheet9->setEnabled(connected);
  TabSheet1->setEnabled(connected);
  TabSheet2->setEnabled(connected);
  for (QWidget* page : {static_cast<QWidget*>(Tabsheet9), static_cast<QWidget*>(TabSheet1), static_cast<QWidget*>(TabSheet2)})
    V->setTabToolTip(V->indexOf(page), connected ? QString() : QString::fromLatin1(kConnectFirst));
  TabSheet2->Tab("Edit - Basic")->setEnabled(connected);
  Files1->menuAction()->setEnabled(connected);
  Edit1->menuAction()->setEnabled(connected);
}

void TF1::Help2Click() { openDocument_(ResolveDataPath(model_.ProgramDir, "Data\\Help.txt")); }

void TF1::About1Click() { openDocument_(ResolveDataPath(model_.ProgramDir, "Data\\About.txt")); }

void TF1::Sponsor1Click() {
  if (!sponsor_) return;
  sponsor_->show();
  sponsor_->raise();
  sponsor_->activateWindow();
}

void TF1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Once this window is there, the sponsor window stays above it alone, under its dialogs.
  if (sponsor_ && !sponsorOwned_) {
    sponsorOwned_ = true;
    sponsor_->StayAbove(this);
  }
}

void TF1::closeEvent(QCloseEvent* event) {
  if (!closed_ && !ConfirmCloseWhileSending()) {
    event->ignore();
    return;
  }
  FormClose();
  QMainWindow::closeEvent(event);
}

}  // namespace vexmora
