/*
 * Builds the address panel and runs the check, Apply, and the export and import of address files.
 * A check works on its own thread: ServeCheck sends what that thread leaves in the mailbox, Heard
 * puts the instrument's messages into it, and CheckEnded writes the findings into the model's
 * capture table. ApplyCmdClick takes the addresses from that table into the data folder and
 * reloads the model; an import does the same from a file. check_ and learn_ say what is running,
 * so EnableCommands has to follow every change to either of them.
 */
#include "AddressPanel.h"

#include <QBoxLayout>
#include <QMetaObject>
#include <QStyleOptionComboBox>

#include "AddressFile.h"
#include "CaptureApply.h"
#include "FileIo.h"
#include "CheckTable.h"
#include "ElidedLine.h"
#include "Look.h"
#include "ProgramPaths.h"
#include "QtText.h"
#include "RecordSound.h"
#include "RowStatusMarks.h"
#include "RunGuarded.h"
#include "TextCodec.h"

namespace vexmora {

namespace {

// The check counts on its own thread and does not signal each answer, so the page polls it five
// times a second.
constexpr int kProgressIntervalMs = 200;
// How many of the data check's problems the error box names.
constexpr size_t kProblemsShown = 8;

// Asks the style for the size of a whole combo box around the text, frame and arrow included, so
// that the width follows the style and font in use. A width taken from the text alone would cut it
// off.
int ComboWidthFor(const QComboBox* combo, const QString& text) {
  QStyleOptionComboBox option;
  option.initFrom(combo);
  const QFontMetrics fm = combo->fontMetrics();
  return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, {fm.horizontalAdvance(text), fm.height()}, combo)
      .width();
}

}  // namespace

// The widgets are children of the panel and Qt deletes them with it. EnableCommands and
// ShowRowStatus come last because they write to the buttons and the status line, which must exist
// by then. The scope stays empty here; SetConnected fills it at the first connection.
AddressPanel::AddressPanel(ProgramModel& model, PageHost& host, QWidget* parent)
    : QWidget(parent), model_(model), host_(host) {
  LearnScope = new QComboBox(this);
  LearnScope->setObjectName(QStringLiteral("LearnScope"));
  LearnScope->setToolTip(QStringLiteral("The parameters that Learn walks"));
  // As wide as its longest entry, and its first entry shows whole before the list is filled.
  LearnScope->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  LearnScope->setMinimumWidth(ComboWidthFor(LearnScope, QString::fromLatin1(kScopeToDoText)));

  LearnCmd = CommandButton("Learn", "LearnCmd",
                           "Name each parameter in turn: move it on the instrument, and its address and its place in "
                           "the dump are learnt into the capture table, kept in SyxData/Learn.sdt as you go",
                           this);
  SkipCmd = CommandButton("Skip", "SkipCmd", "Leave this parameter and go on to the next", this);
  BackCmd = CommandButton("Back", "BackCmd", "Go back to the parameter before", this);
  CheckCmd = CommandButton("Check Addresses", "CheckCmd",
                           "Send every parameter the dump holds another value, read the instrument's dump to see which "
                           "field took it, and put the sound back: the findings fill the capture table",
                           this);
  ApplyCmd = CommandButton("Apply To Definition Table", "ApplyCmd",
                           "Write the capture table's addresses and field places into Data2.dat and Record.dat, once "
                           "the data check passes; the old files are kept under dated names",
                           this);
  ExportAddressesCmd = CommandButton("Export Addresses...", "ExportAddressesCmd",
                                     "Save every parameter's address, record place and status (guessed, learnt, "
                                     "confirmed) as one file to share",
                                     this);
  ImportAddressesCmd = CommandButton("Import Addresses...", "ImportAddressesCmd",
                                     "Apply an address file: shows what differs from the tables in use, then writes "
                                     "it as Apply To Definition Table does",
                                     this);

  // What learning asks for and what it found wrap where the page is narrow; the check's line,
  // which may name a file, shows what fits and holds the whole in its tip.
  LearnPrompt = StatusLine("LearnPrompt", this);
  QFont bold = LearnPrompt->font();
  bold.setBold(true);
  LearnPrompt->setFont(bold);
  LearnPrompt->setWordWrap(true);
  LearnReport = StatusLine("LearnReport", this);
  LearnReport->setWordWrap(true);
  CheckStatus = new ElidedLine("CheckStatus", this);
  RowStatusLine = StatusLine("RowStatusLine", this);
  RowStatusLine->setToolTip(QStringLiteral(
      "Confirmed: a check found the address at its place in the dump; learnt: Learn or Apply wrote it; guessed: "
      "as shipped, provisional"));

  auto* panel = new QVBoxLayout(this);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->setSpacing(2);
  auto* commands = new QHBoxLayout;
  commands->setSpacing(6);
  commands->addWidget(LearnScope, 1);
  for (QPushButton* button : {LearnCmd, SkipCmd, BackCmd}) commands->addWidget(button);
  commands->addSpacing(4);
  commands->addWidget(CheckCmd);
  commands->addWidget(ApplyCmd);
  panel->addLayout(commands);
  panel->addSpacing(1);
  panel->addWidget(LearnPrompt);
  panel->addWidget(LearnReport);
  // The count and the address files share the check's line, which gives them room as it elides,
  // so that the page needs no more height.
  auto* checkLine = new QHBoxLayout;
  checkLine->setSpacing(6);
  checkLine->addWidget(CheckStatus, 1);
  checkLine->addWidget(RowStatusLine);
  checkLine->addSpacing(6);
  checkLine->addWidget(ExportAddressesCmd);
  checkLine->addWidget(ImportAddressesCmd);
  panel->addLayout(checkLine);
  // The buttons that change their text keep the width of the longer one.
  KeepRoomForTexts(LearnCmd, {QStringLiteral("Learn"), QStringLiteral("Stop")});
  KeepRoomForTexts(CheckCmd, {QStringLiteral("Check Addresses"), QStringLiteral("Stop Check")});

  // Each button goes through the guard with the page's dialogs, so a handler can let a file error
  // pass out of it instead of catching it itself.
  const auto on = [this](QPushButton* button, void (AddressPanel::*handler)()) {
    ConnectGuarded(button, this, handler, host_.dialogs());
  };
  on(LearnCmd, &AddressPanel::LearnCmdClick);
  on(SkipCmd, &AddressPanel::SkipCmdClick);
  on(BackCmd, &AddressPanel::BackCmdClick);
  on(CheckCmd, &AddressPanel::CheckCmdClick);
  on(ApplyCmd, &AddressPanel::ApplyCmdClick);
  on(ExportAddressesCmd, &AddressPanel::ExportAddressesClick);
  on(ImportAddressesCmd, &AddressPanel::ImportAddressesClick);
  progressTimer_.setInterval(kProgressIntervalMs);
  connect(&progressTimer_, &QTimer::timeout, this, [this] { ShowProgress(); });
  // Single-shot, as it times one dump request: SendLearnRequest starts it, a dump header in
  // HeardByLearning stops it, and running out calls DumpLost.
  dumpTimer_.setSingleShot(true);
  dumpTimer_.setInterval(CheckMailbox::kDumpWait);
  connect(&dumpTimer_, &QTimer::timeout, this, [this] { RunGuarded(host_.dialogs(), [&] { DumpLost(); }); });
  EnableCommands();
  ShowRowStatus();
}

// The counts are made anew from the model at each call, so whatever changes AddressStatus has to
// call this afterwards or the line goes stale.
void AddressPanel::ShowRowStatus() {
  RowStatusLine->setText(
      ToQString("Addresses: " + RowStatusSummary(model_.Datagrid, model_.AddressStatus)));
}

// The write has a guard of its own, so that a list that cannot be written does not keep the caller
// from its summary and its signal. The line shows the statuses in memory, written or not.
void AddressPanel::KeepRowStatus() {
  RunGuarded(host_.dialogs(), [&] { WriteRowStatuses(model_.Data, model_.AddressStatus); });
  ShowRowStatus();
}

// Learn and Check each stay enabled during their own run, since the same button then stops it, and
// each is disabled during the other's. While learning, for example, Learn reads "Stop", Skip and
// Back are enabled, and Check, Apply, the scope and both file buttons are not. Apply, Export and
// Import need no connection, only an idle panel.
void AddressPanel::EnableCommands() {
  const bool idle = !Busy();
  LearnScope->setEnabled(idle);
  LearnCmd->setEnabled(connected_ && !check_);
  LearnCmd->setText(learn_ ? QStringLiteral("Stop") : QStringLiteral("Learn"));
  SkipCmd->setEnabled(learn_ != nullptr);
  BackCmd->setEnabled(learn_ != nullptr);
  CheckCmd->setEnabled(connected_ && !learn_);
  CheckCmd->setText(check_ ? QStringLiteral("Stop Check") : QStringLiteral("Check Addresses"));
  ApplyCmd->setEnabled(idle);
  ExportAddressesCmd->setEnabled(idle);
  ImportAddressesCmd->setEnabled(idle);
}

// The run goes first, while the other members and the widgets still stand, because its callbacks
// hold this panel and come from another thread.
AddressPanel::~AddressPanel() { check_.reset(); }

// connected_ is set before anything else because StopLearning calls EnableCommands, which reads
// it. The check is dropped here rather than asked to stop, since putting the sound back would need
// the instrument. A ServeCheck or CheckEnded call still in the queue then finds check_ null and
// returns.
void AddressPanel::SetConnected(bool connected) {
  connected_ = connected;
  if (!connected && check_) {
    check_.reset();
    progressTimer_.stop();
    CheckStatus->setText(QStringLiteral("The check ended: the instrument is no longer connected."));
  }
  if (!connected && learn_) StopLearning(QStringLiteral("Learning ended: the instrument is no longer connected."));
  // Filled only while it is empty, so that the user's choice outlasts a reconnection.
  if (connected && LearnScope->count() == 0) FillLearnScope();
  EnableCommands();
}

// A stop only asks: check_ stays set until CheckEnded, so the panel remains busy and Heard goes on
// feeding the mailbox while the sound is put back. A start replaces the capture table, which is
// why rows it already holds are asked about first.
void AddressPanel::CheckCmdClick() {
  if (check_) {
    check_->Stop();
    CheckStatus->setText(QStringLiteral("Stopping: the instrument's sound is being put back..."));
    return;
  }
  if (!connected_) return;
  const RecordLayout& layout = LayoutOf(model_);
  if (HoldsCapture(model_.SyxGrid) &&
      !host_.dialogs().Confirm("The check writes its findings into the capture table, in place of the rows it holds "
                               "now. Go on?"))
    return;
  std::vector<int> rows = RowsInRecord(model_.Datagrid, layout);
  // Counted before the rows are moved into the run, which leaves the vector unusable here. With
  // 250 value rows of which 240 lie in the record, the final text names 10 parameters as not
  // checked.
  outside_ = ValueRows(model_.Datagrid).size() - rows.size();
  model_.SyxGrid = CaptureTableFromDefinitions(model_.Datagrid, layout);
  AddressCheckOptions options;
  options.channel = model_.Channel;
  // Both calls come on the check's thread; the page's thread does the rest.
  check_ = std::make_unique<CheckRun>(
      model_.Datagrid, layout, std::move(rows), options,
      [this] { QMetaObject::invokeMethod(this, [this] { ServeCheck(); }, Qt::QueuedConnection); },
      [this] { QMetaObject::invokeMethod(this, [this] { CheckEnded(); }, Qt::QueuedConnection); });
  // check_ is set by now, which EnableCommands and ShowProgress read. The run's two callbacks are
  // queued to this thread's event loop, so they cannot get in before the assignment even when the
  // check is quick.
  EnableCommands();
  ShowProgress();
  progressTimer_.start();
  emit checkStarted();
}

// Hands one waiting message from the check's thread to the MIDI output, which is used on the
// page's thread only for this. The call was queued, so the check may have been dropped in the
// meantime, or the mailbox may hold nothing.
void AddressPanel::ServeCheck() {
  if (!check_) return;
  if (std::optional<std::vector<uint8_t>> message = check_->Mailbox().TakeOutgoing())
    model_.out.SendSysEx(message->data(), message->size());
}

// Learning and the check exclude each other, so one of them at most takes the message.
// HeardByLearning may end learning, so learn_ can be null when it returns.
void AddressPanel::Heard(const std::vector<uint8_t>& bytes) {
  if (check_) check_->Mailbox().Heard(bytes.data(), bytes.size());
  if (learn_) HeardByLearning(bytes);
}

void AddressPanel::ShowProgress() {
  if (!check_) return;
  CheckStatus->setText(QStringLiteral("Checking the addresses: %1 of %2 parameters have their answer...")
                           .arg(check_->Decided())
                           .arg(check_->Rows()));
}

// Runs on the page's thread, queued by the check as it ends. The Ended() test also turns away a
// late call from a dropped check when a new one has been started since and still runs.
void AddressPanel::CheckEnded() {
  // A check that was dropped (the ports closed) has said so already.
  if (!check_ || !check_->Ended()) return;
  // Taken out of check_ first, so that the panel is idle and its buttons are right before an error
  // box opens. The local pointer keeps the run alive to the end of the function, which `result`
  // needs because it refers into it.
  std::unique_ptr<CheckRun> run = std::move(check_);
  progressTimer_.stop();
  EnableCommands();
  // Without a result the capture table and the row statuses are left as they are, and checkEnded
  // is not emitted.
  if (!run->Result()) {
    CheckStatus->setText(QStringLiteral("The check ended without a result."));
    host_.dialogs().ShowError(run->Failure());
    return;
  }
  const AddressCheckResult& result = *run->Result();
  // The findings, the marks and the text about demoted rows are all read against the table and
  // layout the run gives back, so that the rows in the result mean the same in each of them.
  WriteCheckResult(model_.SyxGrid, run->Datagrid(), run->Layout(), result);
  const std::vector<int> demoted = MarkCheckedRows(model_.AddressStatus, run->Datagrid(), result, FileStamp());
  KeepRowStatus();
  QString text = ToQString(CheckSummary(result) + DemotedText(run->Datagrid(), demoted));
  if (result.stopped) text += QStringLiteral(" (stopped before the end)");
  if (outside_ > 0) text += QStringLiteral("; %1 parameters the dump does not carry were not checked").arg(outside_);
  text += result.restored ? QStringLiteral("; the instrument's sound is back.")
                          : QStringLiteral("; the instrument's sound differs from the one read before the check.");
  CheckStatus->setText(text);
  emit checkEnded();
}

// ApplyCapture tests and writes the files; what it returns picks one of three ways. Problems mean
// that nothing was applied. No rows and no places mean that the tables agree already, and only the
// statuses may change. Otherwise the model is reloaded from the new files, then marked, shown and
// announced, in that order.
void AddressPanel::ApplyCmdClick() {
  const CaptureApplied applied = ApplyCapture(model_.Data, model_.SyxGrid, FileStamp());
  if (!applied.problems.empty()) {
    host_.dialogs().ShowError("Nothing was applied: the tables would not pass the data check." +
                              ProblemsText(applied.problems, kProblemsShown));
    return;
  }
  if (applied.rows.empty() && applied.placed.empty()) {
    // What a check confirmed holds even when nothing differs.
    if (MarkAppliedRows(model_.AddressStatus, model_.Datagrid, model_.SyxGrid, applied, FileStamp())) KeepRowStatus();
    CheckStatus->setText(
        QStringLiteral("Nothing to apply: the capture table's addresses and places are those of the tables."));
    return;
  }
  // The check just passed the tables as they are read from now on, the user's copies among them.
  model_.Data.readChanged = true;
  // A status list damaged since it was read is said and set aside; the rows it held are guesses.
  try {
    // Only a damaged status list is caught, so that the rest of Apply still runs after it. Any
    // other error leaves the function here, before the marks, the summary and tablesApplied.
    ReloadAddressTables(model_);
  } catch (const RowStatusFileError& e) {
    host_.dialogs().ShowError(e.what(), MessageText::FileSystem);
  }
  // The marks come after the reload because that reads the status list again; KeepRowStatus then
  // writes them out.
  MarkAppliedRows(model_.AddressStatus, model_.Datagrid, model_.SyxGrid, applied, FileStamp());
  KeepRowStatus();
  // The scope's entries hold names and row numbers of the definition table, which has just been
  // read anew.
  FillLearnScope();
  std::vector<std::string> kept;
  for (const std::filesystem::path& file : {applied.keptAs, applied.layoutKeptAs})
    if (!file.empty()) kept.push_back(PathText(file.filename()));
  // Paths and file names are file-system text, not the cells' code page.
  std::string text = "Applied " + std::to_string(applied.rows.size()) + " addresses and " +
                     std::to_string(applied.placed.size()) + " field places";
  if (model_.Data.changed != model_.Data.shipped) text += " in " + PathText(applied.written);
  // The ending depends on how many old files were kept, none to two. With one kept and the changed
  // tables in a folder of their own, the text names the old table and then says the shipped ones
  // stay as they were; with two kept it names both and leaves the shipped tables out.
  if (kept.size() == 1) text += "; the old table is kept as " + kept[0];
  if (kept.size() == 2) text += "; the old tables are kept as " + kept[0] + " and " + kept[1];
  if (kept.size() < 2 && model_.Data.changed != model_.Data.shipped) text += "; the shipped tables stay as they were";
  CheckStatus->setText(FileSystemToQString(text + "."));
  emit tablesApplied();
}

namespace {

// Shared by both dialogs, so that Import opens in the folder where Export offers to save.
FileDialogSpec AddressFileDialog(const ProgramModel& model, const char* title) {
  return {title, "Address files (*.txt)", "txt", ResolveDataPath(model.Folders.UserDir, "SyxData\\")};
}

}  // namespace

// The rows come from the tables of the data folder, not from the capture table: what was learnt or
// checked but not yet applied is not in the file.
void AddressPanel::ExportAddressesClick() {
  const std::optional<std::filesystem::path> chosen =
      host_.dialogs().SaveFile(AddressFileDialog(model_, "Export Addresses"));
  if (!chosen) return;
  AddressFile file = AddressFileOf(model_.Data);
  // The callback is optional, and calling an empty std::function would throw. With no callback or
  // no reply the file is written without this instrument text.
  if (connectedInstrument)
    if (const std::optional<InquiryReply> reply = connectedInstrument()) file.instrument = InstrumentText(*reply);
  WriteFileReplacing(*chosen, AddressFileBytes(file));
  CheckStatus->setText(FileSystemToQString("Exported the addresses and record places of " +
                                           std::to_string(file.rows.size()) + " rows to " + PathText(*chosen) + "."));
}

// Reads, compares and asks before ImportAddressFile, the first call that writes. Applying then
// goes the way of ApplyCmdClick: problems, reload, scope, message, signal.
void AddressPanel::ImportAddressesClick() {
  const std::optional<std::filesystem::path> chosen =
      host_.dialogs().OpenFile(AddressFileDialog(model_, "Import Addresses"));
  if (!chosen) return;
  // A file that is refused, or a question answered No, changes nothing.
  const AddressFile file = ReadAddressFile(*chosen);
  const AddressDiff diff = DiffAddressFile(file, model_.Data);
  const std::string name = PathText(chosen->filename());
  if (diff.Empty()) {
    std::string text = AddressDiffText(diff);
    text.pop_back();  // its line end
    CheckStatus->setText(FileSystemToQString(name + ": " + text));
    return;
  }
  if (!host_.dialogs().Confirm(name + ": " + AddressDiffText(diff) +
                               "\nWrite these into the definition table and the record layout?"))
    return;
  const AddressImport done = ImportAddressFile(model_.Data, file, FileStamp());
  const CaptureApplied& applied = done.applied;
  if (!applied.problems.empty()) {
    host_.dialogs().ShowError("Nothing was applied: the tables would not pass the data check." +
                              ProblemsText(applied.problems, kProblemsShown));
    return;
  }
  // Has to be set before the reload, so that it reads the user's copies just written.
  model_.Data.readChanged = true;
  ReloadAddressTables(model_);
  ShowRowStatus();  // the rows changed took the file's status
  FillLearnScope();
  std::string text = "Imported " + name + ": " + std::to_string(applied.rows.size()) + " addresses and " +
                     std::to_string(applied.placed.size()) + " record places";
  if (model_.Data.changed != model_.Data.shipped) text += " in " + PathText(applied.written);
  for (const std::filesystem::path& kept : {applied.keptAs, applied.layoutKeptAs})
    if (!kept.empty()) text += "; the old one is kept as " + PathText(kept.filename());
  CheckStatus->setText(FileSystemToQString(text + "."));
  emit tablesApplied();
}

}  // namespace vexmora
