// The "MIDI" page of the main window: devices and connection, incoming messages, and the
// capture table's authoring commands.
#include <QMetaObject>

#include "Capture.h"
#include "CategoryNumbering.h"
#include "IntegerText.h"
#include "ParameterTables.h"
#include "ProgramPaths.h"
#include "QtText.h"
#include "RunGuarded.h"
#include "TF1.h"
#include "TableFile.h"
#include "TextCodec.h"

namespace vexmora {

namespace {

constexpr int kStatusIntervalMs = 100;

// "1 parameter change was" or "N parameter changes were", and the like.
std::string ParameterChanges(size_t n, const char* one, const char* many) {
  return std::to_string(n) + (n == 1 ? " parameter change " : " parameter changes ") + (n == 1 ? one : many);
}

void RenumberCaptureRows(Table& capture) {
  for (int k = 1; k <= capture.LastRow(); ++k) capture.SetCell(DefCol::Nr, k, IntegerText(k));
}

}  // namespace

void TF1::ConnectMidiPage() {
  MidiPage* page = TabSheet10;
  connect(page->DevCombo, &QComboBox::activated, this, Guarded(&TF1::DevComboChange));
  connect(page->ConnectChk, &QCheckBox::clicked, this, Guarded(&TF1::ConnectChkClick));
  connect(page->AddCmd, &QPushButton::clicked, this, Guarded(&TF1::AddCmdClick));
  connect(page->InsCmd, &QPushButton::clicked, this, Guarded(&TF1::InsCmdClick));
  connect(page->DelCmd, &QPushButton::clicked, this, Guarded(&TF1::DelCmdClick));
  connect(page->Scmd, &QPushButton::clicked, this, Guarded(&TF1::ScmdClick));
  connect(page->Lcmd, &QPushButton::clicked, this, Guarded(&TF1::LcmdClick));
  connect(page->Loading, &QPushButton::clicked, this, Guarded(&TF1::LoadingClick));
  connect(page->Button7, &QPushButton::clicked, this, Guarded(&TF1::Button7Click));
  connect(page->SyxGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) SyxGridSelectCell(TabSheet10->SyxGrid->tableModel()->TableRow(current.row()));
          });
  // Events arrive on the MIDI thread; the window drains them on its own.
  MidIn.SetNotify([this] { QMetaObject::invokeMethod(this, [this] { RunGuarded(dialogs_, [&] { MidInMidiInput(); }); }, Qt::QueuedConnection); });
  midiStatusTimer_.setInterval(kStatusIntervalMs);
  connect(&midiStatusTimer_, &QTimer::timeout, this, Guarded(&TF1::WatchMidiOutput));
}

void TF1::FillDeviceList() {
  QComboBox* combo = TabSheet10->DevCombo;
  for (int i = 0; i < MidIn.DeviceCount(); ++i) {
    MidIn.SetDeviceID(i);
    combo->addItem(ToQString(MidIn.ProductName()));
  }
  combo->setCurrentIndex(-1);
  TabSheet10->MidiStatus->setText(
      MidIn.DeviceCount() == 0
          ? QStringLiteral("No MIDI device found. Connect the MIDI interface (or start a JACK server) and start "
                           "the editor again.")
          : QStringLiteral("Not connected."));
  TabSheet10->MidiPace->clear();
}

void TF1::DevComboChange() {
  const int index = TabSheet10->DevCombo->currentIndex();
  if (index < 0) return;
  MidIn.SetDeviceID(index);
  MidOut.SetDeviceID(index);
  TabSheet10->ConnectChk->setEnabled(true);
}

void TF1::ConnectChkClick() {
  QCheckBox* box = TabSheet10->ConnectChk;
  if (box->isChecked()) {
    const int index = TabSheet10->DevCombo->currentIndex();
    // A device that is gone or a port that does not open is said so, and the window stays
    // where it was, the box unchecked.
    try {
      MidIn.SetDeviceID(index);
      MidOut.SetDeviceID(index);
    } catch (...) {
      box->setChecked(false);
      throw;
    }
    if (!OpenPorts()) {
      box->setChecked(false);
      return;
    }
    MidIn.Start();
    TabSheet10->DevCombo->setEnabled(false);
    ApplyConnectionState(true);
    midiStatusTimer_.start();
    ShowMidiStatus();
  } else {
    Disconnect();
  }
}

void TF1::Disconnect() {
  ClosePorts();
  TabSheet10->ConnectChk->setChecked(false);
  TabSheet10->DevCombo->setEnabled(true);
  ApplyConnectionState(false);
}

bool TF1::OpenPorts() {
  if (!MidOut.Open()) {
    dialogs_.ShowError(MidOut.OpenError());
    return false;
  }
  if (!MidIn.Open()) {
    const std::string why = MidIn.OpenError();
    MidOut.Close();
    dialogs_.ShowError(why);
    return false;
  }
  return true;
}

void TF1::ClosePorts() {
  const bool wasOpen = MidOut.IsOpen();
  // What is still queued is dropped at once: the user asked to stop, so it is no error.
  const size_t dropped = MidOut.Close();
  if (pendingCaption_ && dropped > 0) {
    pendingCaption_.reset();
    setWindowTitle(QStringLiteral("Sending stopped"));
  }
  MidIn.Close();
  midiStatusTimer_.stop();
  SendProgress->hide();
  if (!wasOpen) return;
  ShowMidiStatus();
  TabSheet10->MidiPace->setText(
      dropped == 0 ? QStringLiteral("Not connected.")
                   : QStringLiteral("Not connected: %1").arg(ToQString(ParameterChanges(dropped, "was", "were") + " not sent.")));
}

void TF1::WatchMidiOutput() {
  // Taken before the counters are shown: a failed run empties the queue, and its command's
  // closing text would then say that the instrument holds the values, which it does not.
  std::optional<SendFailure> failure = MidOut.TakeFailure();
  if (failure && pendingCaption_) {
    pendingCaption_.reset();
    setWindowTitle(QStringLiteral("Sending failed"));
  }
  ShowMidiStatus();
  if (failure) ReportSendFailure(*failure);
}

namespace {

// The texts with which the commands end; they stand for the instrument's side too.
bool IsClosingCaption(const std::string& text) { return text == "Ready..." || text == "Ready"; }

}  // namespace

void TF1::SetCaption(const std::string& text) {
  pendingCaption_.reset();
  const OutputStats s = MidOut.IsOpen() ? MidOut.Stats() : OutputStats{};
  if (IsClosingCaption(text) && s.waiting > 0) {
    pendingCaption_ = text;
    ShowSendingCaption(s);
    return;
  }
  setWindowTitle(ToQString(text));
}

void TF1::ShowSendingCaption(const OutputStats& s) {
  if (!pendingCaption_) return;
  if (s.waiting == 0) {
    setWindowTitle(ToQString(*pendingCaption_));
    pendingCaption_.reset();
    return;
  }
  const uint64_t done = s.sent + s.failed - progressBase_;
  setWindowTitle(QStringLiteral("Sending %1 of %2...").arg(done).arg(done + s.waiting));
}

void TF1::ReportSendFailure(const SendFailure& failure) {
  // With the device or the MIDI system gone, connecting again is the next step.
  if (failure.deviceGone) Disconnect();
  dialogs_.ShowError(failure.reason + " " + ParameterChanges(failure.notSent, "was", "were") + " not sent.");
}

bool TF1::ConfirmCloseWhileSending() {
  const size_t waiting = MidOut.IsOpen() ? MidOut.Stats().waiting : 0;
  return waiting == 0 ||
         dialogs_.Confirm(ParameterChanges(waiting, "is", "are") + " still being sent. Close anyway?");
}

void TF1::MidInMidiInput() {
  MidIn.NotificationTaken();
  while (MidIn.WaitingCount() > 0) {
    MidiEvent event = MidIn.TakeEvent();
    CaptureSysEx(event.bytes.data(), event.bytes.size(), model_.SyxGrid, model_.CurSyxRow);
  }
}

void TF1::ShowSendProgress(const OutputStats& s) {
  if (s.waiting == 0) {
    SendProgress->hide();
    progressBase_ = s.sent + s.failed;
    return;
  }
  const uint64_t done = s.sent + s.failed - progressBase_;
  SendProgress->setRange(0, static_cast<int>(done + s.waiting));
  SendProgress->setValue(static_cast<int>(done));
  SendProgress->show();
}

void TF1::ShowMidiStatus() {
  const OutputStats s = MidOut.Stats();
  ShowSendingCaption(s);
  ShowSendProgress(s);
  TabSheet10->MidiStatus->setText(
      QStringLiteral("Waiting to be sent: %1    Sent: %2    Failed: %3    Data Load Completed: %4    "
                     "Data Load Error: %5    Data Format Error: %6")
          .arg(s.waiting)
          .arg(s.sent)
          .arg(s.failed)
          .arg(s.completed)
          .arg(s.loadErrors)
          .arg(s.formatErrors));
  if (MidOut.IsOpen())
    TabSheet10->MidiPace->setText(s.pace == OutputPace::Answers
                                      ? QStringLiteral("Output: waiting for the instrument's answers")
                                      : QStringLiteral("Output: at cable pace: the instrument does not answer"));
}

void TF1::SyxGridSelectCell(int row) { model_.CurSyxRow = row; }

// Moves the grid's current cell to a row, which raises the selection event like a click.
void TF1::SelectCaptureRow(int row) {
  GridView* grid = TabSheet10->SyxGrid;
  const int col = std::max(0, grid->currentIndex().column());
  grid->setCurrentIndex(grid->tableModel()->index(grid->tableModel()->ModelRow(row), col));
}

void TF1::AddCmdClick() {
  model_.SyxGrid.AppendRow();
  model_.CurSyxRow = model_.SyxGrid.LastRow();
  RenumberCaptureRows(model_.SyxGrid);
}

void TF1::InsCmdClick() {
  const int selected = TabSheet10->SyxGrid->CurrentTableRow();
  const int at = model_.CurSyxRow;
  model_.SyxGrid.InsertRow(at);
  RenumberCaptureRows(model_.SyxGrid);
  // The selected row moves with its data when a row goes in at or above it.
  if (selected >= 1 && at <= selected) SelectCaptureRow(selected + 1);
}

void TF1::DelCmdClick() {
  if (model_.CurSyxRow < TabSheet10->SyxGrid->TopRow() || model_.CurSyxRow < 1 || model_.SyxGrid.RowCount() <= 2) return;
  const int selected = TabSheet10->SyxGrid->CurrentTableRow();
  const int at = model_.CurSyxRow;
  if (at > model_.SyxGrid.LastRow()) return;
  model_.SyxGrid.DeleteRow(at);
  RenumberCaptureRows(model_.SyxGrid);
  if (selected > at)
    SelectCaptureRow(selected - 1);
  else if (selected >= 1)
    SelectCaptureRow(std::min(selected, model_.SyxGrid.LastRow()));
}

void TF1::ScmdClick() {
  FileDialogSpec spec{"SaveFile", "*.sdt", "Sdt", ResolveDataPath(model_.ProgramDir, "syxdata")};
  std::optional<std::filesystem::path> chosen = dialogs_.SaveFile(spec);
  if (!chosen) return;
  // Capture tables always go into SyxData, under the chosen name.
  const std::filesystem::path target = ResolveDataPath(model_.ProgramDir, "SyxData\\") / chosen->filename();
  std::error_code ec;
  if (std::filesystem::exists(target, ec) &&
      !dialogs_.Confirm("Do you really want to overwrite " + PathText(target) + "?"))
    return;
  SaveTableFile(model_.SyxGrid, target);
}

void TF1::LcmdClick() {
  FileDialogSpec spec{"LoadFile", "*.sdt", "sdt", ResolveDataPath(model_.ProgramDir, "syxdata")};
  std::optional<std::filesystem::path> chosen = dialogs_.OpenFile(spec);
  std::error_code ec;
  if (!chosen || !std::filesystem::is_regular_file(*chosen, ec)) return;
  LoadTableFile(model_.SyxGrid, *chosen);
}

void TF1::LoadingClick() { TabSheet10->SyxGrid->SetTopRow(model_.CurParamRow); }

void TF1::Button7Click() { NumberCategories(model_.Datagrid, model_.SyxGrid); }

}  // namespace vexmora
