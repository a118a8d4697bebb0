#include "MidiPage.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMetaObject>
#include <QSettings>

#include "Capture.h"
#include "CaptureTable.h"
#include "CategoryNumbering.h"
#include "CheckTable.h"
#include "Connection.h"
#include "ListFiles.h"
#include "ListTables.h"
#include "ElidedLine.h"
#include "Look.h"
#include "MidiErrors.h"
#include "ParameterTables.h"
#include "ProgramPaths.h"
#include "ProgramSettings.h"
#include "QtText.h"
#include "RunGuarded.h"
#include "SysExBytes.h"
#include "TableFile.h"
#include "TextCodec.h"

namespace vexmora {

namespace {

constexpr int kStatusIntervalMs = 100;
// Where the instrument's channel is kept between runs.
constexpr const char* kChannelKey = "midi/channel";
// The device last chosen, by its name: the next run's first list chooses it where it is listed.
constexpr const char* kDeviceKey = "midi/device";
// Whether sounds leave as one program dump.
constexpr const char* kOneDumpKey = "midi/oneDump";
// Whether the editor follows the instrument, kept between runs.
constexpr const char* kFollowKey = "midi/follow";
// Whether a device that went away and came back under its name is connected again by itself.
constexpr const char* kReconnectKey = "midi/reconnect";

int SavedChannel() { return ReadIntSetting(kChannelKey, kFirstChannel, kFirstChannel, kLastChannel); }

const QString kNoDevices =
    QStringLiteral("No MIDI device found. Connect the MIDI interface or start a JACK server: the list follows.");

GridView* HiddenGrid(Table& table, const char* name, QWidget* parent) {
  auto* grid = new GridView(new TableModel(table, parent), parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->hide();
  return grid;
}

// The device lists keep their width whatever the names listed: a long name shows what fits, and
// the device list's tip holds it whole.
constexpr int kDeviceNameLength = 16;

void SetDeviceList(QComboBox* combo) {
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(kDeviceNameLength);
}

}  // namespace

MidiPage::MidiPage(ProgramModel& model, PageHost& host, MidiInputPort& midIn, MidiOutputPort& midOut,
                   DeviceInquiry* inquiry, QWidget* parent)
    : QWidget(parent), model_(model), host_(host), MidIn(midIn), MidOut(midOut), inquiry_(inquiry) {
  DevCombo = new QComboBox(this);
  DevCombo->setObjectName(QStringLiteral("DevCombo"));
  SetDeviceList(DevCombo);

  RefreshCmd = new QPushButton(QStringLiteral("Refresh"), this);
  RefreshCmd->setObjectName(QStringLiteral("RefreshCmd"));
  RefreshCmd->setToolTip(QStringLiteral("List the MIDI devices anew"));

  // The entry's two ports, each of which can be chosen apart: a device's output may sit on
  // another device than its input, or be all there is.
  auto* inLabel = new QLabel(QStringLiteral("Input"), this);
  InCombo = new QComboBox(this);
  InCombo->setObjectName(QStringLiteral("InCombo"));
  SetDeviceList(InCombo);
  InCombo->setToolTip(QStringLiteral("The port the editor hears the instrument on (the instrument's MIDI Out)"));
  inLabel->setBuddy(InCombo);
  auto* outLabel = new QLabel(QStringLiteral("Output"), this);
  OutCombo = new QComboBox(this);
  OutCombo->setObjectName(QStringLiteral("OutCombo"));
  SetDeviceList(OutCombo);
  OutCombo->setToolTip(QStringLiteral("The port the editor sends to (the instrument's MIDI In)"));
  outLabel->setBuddy(OutCombo);

  ConnectChk = new QCheckBox(QStringLiteral("Connect Midi"), this);
  ConnectChk->setObjectName(QStringLiteral("ConnectChk"));
  ConnectChk->setEnabled(false);

  // The instrument's global MIDI channel: set on the instrument in Global mode, and taken from
  // its inquiry reply when it answers.
  auto* channelLabel = new QLabel(QStringLiteral("Global channel"), this);
  channelLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ChannelSpin = new QSpinBox(this);
  ChannelSpin->setObjectName(QStringLiteral("ChannelSpin"));
  ChannelSpin->setRange(kFirstChannel, kLastChannel);
  ChannelSpin->setMinimumWidth(56);
  ChannelSpin->setToolTip(
      QStringLiteral("The instrument's global MIDI channel (Global mode), which every message uses"));
  ChannelSpin->setValue(SavedChannel());
  channelLabel->setBuddy(ChannelSpin);
  model_.Channel = ChannelSpin->value();
  MidIn.SetChannel(model_.Channel);

  // The counts wrap onto a second line where the page is narrow.
  MidiStatus = StatusLine("MidiStatus", this);
  MidiStatus->setWordWrap(true);

  // How the output paces what it sends: after each answer, or at the cable's pace.
  MidiPace = new ElidedLine("MidiPace", this);

  // Beside it, what the instrument refused, and the check that finds out why.
  RefusalStatus = new ElidedLine("RefusalStatus", this);
  RefusalCheckCmd = vexmora::CommandButton(
      "Check Addresses", "RefusalCheckCmd",
      "Check every parameter's address against the instrument, as \"Check Addresses\" below does", this);
  // Its room is kept while it is hidden, so that the lines below do not move when it shows.
  QSizePolicy keptRoom = RefusalCheckCmd->sizePolicy();
  keptRoom.setRetainSizeWhenHidden(true);
  RefusalCheckCmd->setSizePolicy(keptRoom);
  RefusalCheckCmd->hide();

  // What the device inquiry found.
  FindStatus = new ElidedLine("FindStatus", this);

  FollowChk = new QCheckBox(QStringLiteral("Follow the instrument"), this);
  FollowChk->setObjectName(QStringLiteral("FollowChk"));
  FollowChk->setToolTip(
      QStringLiteral("Show the program the instrument changes to and the controls turned on its front panel"));
  FollowChk->setChecked(ReadBoolSetting(kFollowKey, true));

  // Off by default: where each parameter lies in the dump is not yet checked against the
  // instrument, and a dump replaces the whole edit buffer.
  OneDumpChk = new QCheckBox(QStringLiteral("Send sounds as one dump"), this);
  OneDumpChk->setObjectName(QStringLiteral("OneDumpChk"));
  OneDumpChk->setToolTip(
      QStringLiteral("Load Sound, Init Sound, a recalled sound and Import SysEx send one program dump to the edit "
                     "buffer (about 0.2 s on the cable instead of 1.5 s)"));
  OneDumpChk->setChecked(ReadBoolSetting(kOneDumpKey, false));
  model_.SendAsOneDump = OneDumpChk->isChecked();
  auto* oneDumpWhy =
      new QLabel(QStringLiteral("Off by default: the record layout is provisional, and a wrong one would overwrite the "
                                "edit buffer."),
                 this);
  oneDumpWhy->setObjectName(QStringLiteral("OneDumpWhy"));
  oneDumpWhy->setWordWrap(true);

  // What the last sound read from the instrument did not carry.
  ReadStatus = new ElidedLine("ReadStatus", this);

  ReconnectChk = new QCheckBox(QStringLiteral("Reconnect by itself"), this);
  ReconnectChk->setObjectName(QStringLiteral("ReconnectChk"));
  ReconnectChk->setToolTip(
      QStringLiteral("Connect again when the device that went away comes back under the same name"));
  ReconnectChk->setChecked(ReadBoolSetting(kReconnectKey, true));

  DatagridView = HiddenGrid(model_.Datagrid, "Datagrid", this);
  OptGridView = HiddenGrid(model_.OptGrid, "OptGrid", this);

  auto* captureLabel = new QLabel(
      QStringLiteral("Captured System Exclusive: move a parameter on the instrument and its address lands in "
                     "the selected row (columns 1 and 2)."),
      this);
  captureLabel->setWordWrap(true);

  auto* captureModel = new TableModel(model_.SyxGrid, this);
  captureModel->SetEditableColumns({DefCol::Name, DefCol::Type, DefCol::High, DefCol::Low, DefCol::Address1,
                                    DefCol::Address2, DefCol::Captured, DefCol::Add1, DefCol::Add2, DefCol::Add3,
                                    CaptureCol::Byte, CaptureCol::Bit, CaptureCol::Bits});
  SyxGridView = new GridView(captureModel, this);
  SyxGridView->setObjectName(QStringLiteral("SyxGrid"));
  CaptureStatus = new ElidedLine("CaptureStatus", this);
  WireStatus = new ElidedLine("WireStatus", this);
  SyxGridView->SetColumnWidths({36, 150, 36, 40, 40, 44, 44, 44, 36, 80, 36, 36, 28, 32, 200});
  SyxGridView->SetRowHeight(18);
  SyxGridView->setFont(ListFont(11));
  SyxGridView->setSelectionMode(QAbstractItemView::SingleSelection);

  AddCmd = CommandButton("Add Row", "AddCmd", "Append an empty row and capture into it", this);
  InsCmd = CommandButton("Insert Row", "InsCmd", "Insert an empty row at the capture row", this);
  DelCmd = CommandButton("Delete Row", "DelCmd", "Delete the capture row", this);
  Scmd = CommandButton("Save...", "Scmd", "Save the capture table into SyxData", this);
  Lcmd = CommandButton("Load...", "Lcmd", "Load a capture table (a copy of Data2.dat, say)", this);
  Loading = CommandButton("Go To Edit Row", "Loading", "Show the row of the parameter selected on Edit Sound", this);
  NumberCategoriesCmd =
      CommandButton("Number Categories", "NumberCategoriesCmd", "Write the category numbers into Add3", this);

  TestNote = new TestNotePanel(model_, MidOut, host_.dialogs(), this);
  TestNote->setObjectName(QStringLiteral("TestNote"));
  connect(this, &MidiPage::connectionChanged, TestNote->PlayCmd, &QPushButton::setEnabled);
  connect(this, &MidiPage::outputStatus, TestNote, &TestNotePanel::OutputStatus);
  Addresses = new AddressPanel(model_, host_, this);
  Addresses->connectedInstrument = [this]() -> std::optional<InquiryReply> {
    const auto mark = found_.find(connectedEntry_);
    if (!MidOut.IsOpen() || mark == found_.end()) return std::nullopt;
    return mark->second;
  };
  Addresses->setObjectName(QStringLiteral("Addresses"));
  LayOut(inLabel, outLabel, channelLabel, oneDumpWhy, captureLabel);
  connect(this, &MidiPage::connectionChanged, Addresses, &AddressPanel::SetConnected);
  // The counters start at each connection, whatever the port counts from.
  connect(this, &MidiPage::connectionChanged, this, [this](bool connected) {
    if (!connected) return;
    atConnect_ = MidOut.Stats();
    lossesAtConnect_ = MidIn.Losses();
    wireProblems_ = leftOut_ = 0;
    lastWireProblem_.clear();
    CaptureStatus->clear();
    ShowWireStatus();
  });
  // The row learning asks for stays in sight.
  connect(Addresses, &AddressPanel::learning, this, [this](int row) { SyxGridView->SetTopRow(std::max(1, row - 3)); });
  // A check's capture table starts without the marks of the table before.
  connect(Addresses, &AddressPanel::checkStarted, this, [this] { SyxGridView->tableModel()->ClearRowMarks(); });
  connect(this, &MidiPage::connectionChanged, this, [this] { ClearRefusals(); });

  auto on = [this](QPushButton* button, void (MidiPage::*handler)()) {
    ConnectGuarded(button, this, handler, host_.dialogs());
  };
  on(AddCmd, &MidiPage::AddCmdClick);
  on(InsCmd, &MidiPage::InsCmdClick);
  on(DelCmd, &MidiPage::DelCmdClick);
  on(Scmd, &MidiPage::ScmdClick);
  on(Lcmd, &MidiPage::LcmdClick);
  on(Loading, &MidiPage::LoadingClick);
  on(NumberCategoriesCmd, &MidiPage::NumberCategoriesClick);
  connect(RefusalCheckCmd, &QPushButton::clicked, this, [this] {
    if (!Addresses->Busy()) Guarded([&] { Addresses->CheckCmdClick(); });
    RefusalCheckCmd->setEnabled(!Addresses->Busy());
  });
  on(RefreshCmd, &MidiPage::RefreshDeviceList);
  connect(DevCombo, &QComboBox::activated, this, [this] { Guarded([&] { DevComboChange(); }); });
  connect(InCombo, &QComboBox::activated, this, [this] { PortComboChange(); });
  connect(OutCombo, &QComboBox::activated, this, [this] { PortComboChange(); });
  connect(ConnectChk, &QCheckBox::clicked, this, [this] { Guarded([&] { ConnectChkClick(); }); });
  connect(FollowChk, &QCheckBox::toggled, this,
          [](bool on) { ProgramSettings().setValue(QString::fromLatin1(kFollowKey), on); });
  connect(ReconnectChk, &QCheckBox::toggled, this, [this](bool on) {
    ProgramSettings().setValue(QString::fromLatin1(kReconnectKey), on);
    if (!on) wentAway_.reset();
  });
  connect(ChannelSpin, &QSpinBox::valueChanged, this, [this](int channel) { ChannelSpinChange(channel); });
  connect(OneDumpChk, &QCheckBox::toggled, this, [this](bool on) {
    model_.SendAsOneDump = on;
    ProgramSettings().setValue(QString::fromLatin1(kOneDumpKey), on);
  });
  connect(SyxGridView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) SyxGridSelectCell(SyxGridView->tableModel()->TableRow(current.row()));
          });
  // Events arrive on the MIDI thread; the page drains them on its own.
  MidIn.SetNotify([this] {
    QMetaObject::invokeMethod(
        this, [this] { Guarded([&] { MidInMidiInput(); }); }, Qt::QueuedConnection);
  });
  statusTimer_.setInterval(kStatusIntervalMs);
  connect(&statusTimer_, &QTimer::timeout, this, [this] { Guarded([&] { WatchMidiOutput(); }); });
  refreshTimer_.setSingleShot(true);
  refreshTimer_.setInterval(kRefreshDelayMs);
  connect(&refreshTimer_, &QTimer::timeout, this, [this] { Guarded([&] { RefreshDeviceList(); }); });
  soundTimer_.setSingleShot(true);
  soundTimer_.setInterval(kSoundWaitMs);
  connect(&soundTimer_, &QTimer::timeout, this, [this] {
    soundAwaited_ = false;
    // A dump too long to assemble was dropped by the input: its size says more than the wait.
    const std::string tooLong = TooLongText(MidIn.Losses().Since(lossesAtRequest_));
    host_.dialogs().ShowError(tooLong.empty() ? std::string(NoDumpError(kSoundWaitMs / 1000, model_.Channel).what())
                                              : tooLong);
  });
}

void MidiPage::LayOut(QLabel* inLabel, QLabel* outLabel, QLabel* channelLabel, QLabel* oneDumpWhy,
                      QLabel* captureLabel) {
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(8, 8, 8, 4);
  page->setSpacing(2);

  // The device line over the two ports: "Refresh" above "Output", the connection and the channel
  // at the right of the device line.
  auto* ports = new QGridLayout;
  ports->setHorizontalSpacing(6);
  ports->setVerticalSpacing(4);
  ports->addWidget(DevCombo, 0, 0, 1, 2);
  ports->addWidget(RefreshCmd, 0, 2);
  auto* connection = new QHBoxLayout;
  connection->addSpacing(12);
  connection->addWidget(ConnectChk);
  connection->addStretch(1);
  connection->addWidget(channelLabel);
  connection->addSpacing(4);
  connection->addWidget(ChannelSpin);
  connection->addSpacing(24);
  ports->addLayout(connection, 0, 3);
  ports->addWidget(inLabel, 1, 0);
  ports->addWidget(InCombo, 1, 1);
  ports->addWidget(outLabel, 1, 2);
  ports->addWidget(OutCombo, 1, 3);
  ports->setColumnStretch(1, 1);
  ports->setColumnStretch(3, 1);
  page->addLayout(ports);
  page->addSpacing(4);

  page->addWidget(MidiStatus);
  auto* pace = new QHBoxLayout;
  pace->addWidget(MidiPace, 1);
  pace->addWidget(RefusalStatus, 1);
  pace->addWidget(RefusalCheckCmd);
  page->addLayout(pace);

  // The statuses at the left, the check boxes in a column at the right.
  auto* options = new QGridLayout;
  options->setHorizontalSpacing(12);
  options->setVerticalSpacing(2);
  options->addWidget(FindStatus, 0, 0);
  options->addWidget(FollowChk, 0, 1);
  auto* oneDump = new QHBoxLayout;
  oneDump->setSpacing(12);
  oneDump->addWidget(OneDumpChk);
  oneDump->addWidget(oneDumpWhy, 1);
  options->addLayout(oneDump, 1, 0, 1, 2);
  options->addWidget(ReadStatus, 2, 0);
  options->addWidget(ReconnectChk, 2, 1);
  options->setColumnStretch(0, 1);
  page->addLayout(options);
  page->addSpacing(4);
  page->addWidget(TestNote);
  page->addSpacing(4);

  // The capture table takes the room the window gives, its commands in a column at its right.
  page->addWidget(captureLabel);
  auto* capture = new QHBoxLayout;
  auto* table = new QVBoxLayout;
  table->setSpacing(2);
  table->addWidget(SyxGridView, 1);
  table->addWidget(CaptureStatus);
  table->addWidget(WireStatus);
  capture->addLayout(table, 1);
  auto* commands = new QVBoxLayout;
  commands->setSpacing(3);
  for (QPushButton* button : {AddCmd, InsCmd, DelCmd, Scmd, Lcmd, Loading, NumberCategoriesCmd})
    commands->addWidget(button);
  commands->addStretch(1);
  capture->addLayout(commands);
  page->addLayout(capture, 1);
  page->addSpacing(4);

  page->addWidget(Addresses);
}

QSize MidiPage::minimumSizeHint() const {
  // The lines that wrap take more of them where the page is narrow: its least height is the one
  // its least width needs.
  QSize least = QWidget::minimumSizeHint();
  if (layout() && layout()->hasHeightForWidth())
    least.setHeight(std::max(least.height(), layout()->minimumHeightForWidth(least.width())));
  return least;
}

MidiPage::~MidiPage() {
  if (inquiry_) inquiry_->Cancel();
  if (watch_) watch_->SetNotify({});
  MidIn.Close();
  MidIn.SetNotify({});
}

void MidiPage::WatchDevices(MidiDeviceWatch& watch) {
  watch_ = &watch;
  // The news arrives on the watch's thread; the first of a burst starts the wait, the rest
  // fall into it.
  watch.SetNotify([this] {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (!refreshTimer_.isActive()) refreshTimer_.start();
        },
        Qt::QueuedConnection);
  });
}

template <typename F>
void MidiPage::Guarded(F&& handler) {
  RunGuarded(host_.dialogs(), std::forward<F>(handler));
}

void MidiPage::RefreshDeviceList() {
  if (MidIn.IsOpen() || MidOut.IsOpen()) return;
  // Each entry holds its name as its data, whatever its text shows. The first list of a run
  // chooses the device of the last run; later ones keep what is chosen.
  QString chosen;
  if (DevCombo->currentIndex() >= 0)
    chosen = DevCombo->currentData().toString();
  else if (!listedOnce_)
    chosen = ProgramSettings().value(QString::fromLatin1(kDeviceKey)).toString();
  listedOnce_ = true;
  const std::vector<std::string> inputs = MidIn.ListDevices();
  const std::vector<std::string> outputs = MidOut.ListDevices();
  entries_ = PairDevices(inputs, outputs);
  DevCombo->clear();
  for (const DeviceEntry& entry : entries_) DevCombo->addItem(ToQString(entry.name), ToQString(entry.name));
  // Every port, for choosing one apart; the first item chooses none.
  for (auto [combo, ports] : {std::pair{InCombo, &inputs}, std::pair{OutCombo, &outputs}}) {
    combo->clear();
    combo->addItem(QStringLiteral("(none)"), QString());
    for (const std::string& port : *ports) combo->addItem(ToQString(port), ToQString(port));
  }
  const int index = FindDeviceEntry(entries_, FromQString(chosen));
  DevCombo->setCurrentIndex(index);
  ShowEntryPorts();
  // The line says what became of the list; what a connection left there stays.
  if (entries_.empty())
    MidiStatus->setText(kNoDevices);
  else if (MidiStatus->text().isEmpty() || MidiStatus->text() == kNoDevices)
    ShowDisconnectedStatus();
  // Entries found before keep their marks until the inquiry has asked again.
  for (int i = 0; i < DevCombo->count(); ++i) ShowEntry(i);
  emit devicesListed();
  ConnectAgain();
  FindInstruments();
}

QString MidiPage::DeviceName(int index) const { return DevCombo->itemData(index).toString(); }

DeviceEntry MidiPage::ChosenPorts() const {
  DeviceEntry chosen;
  const int index = DevCombo->currentIndex();
  if (index >= 0 && static_cast<size_t>(index) < entries_.size()) chosen.name = entries_[index].name;
  chosen.input = FromQString(InCombo->currentData().toString());
  chosen.output = FromQString(OutCombo->currentData().toString());
  return chosen;
}

void MidiPage::ShowEntryPorts() {
  const int index = DevCombo->currentIndex();
  const bool any = index >= 0 && static_cast<size_t>(index) < entries_.size();
  InCombo->setCurrentIndex(any ? std::max(0, InCombo->findData(ToQString(entries_[index].input))) : 0);
  OutCombo->setCurrentIndex(any ? std::max(0, OutCombo->findData(ToQString(entries_[index].output))) : 0);
  PortComboChange();
}

void MidiPage::PortComboChange() {
  // The editor sends: without an output there is nothing to connect.
  ConnectChk->setEnabled(OutCombo->currentIndex() > 0);
}

void MidiPage::ShowEntry(int index) {
  const QString name = DeviceName(index);
  auto mark = found_.find(FromQString(name));
  const QString text =
      mark == found_.end() ? name : name + QStringLiteral("    ") + ToQString(InstrumentMark(mark->second));
  DevCombo->setItemText(index, text);
  // A long name and its mark are read whole in the tip, with the entry's ports.
  const DeviceEntry& entry = entries_[static_cast<size_t>(index)];
  DevCombo->setItemData(index,
                        text + QStringLiteral("\nInput: %1\nOutput: %2")
                                   .arg(entry.input.empty() ? QStringLiteral("(none)") : ToQString(entry.input),
                                        entry.output.empty() ? QStringLiteral("(none)") : ToQString(entry.output)),
                        Qt::ToolTipRole);
}

void MidiPage::FindInstruments() {
  if (!inquiry_) return;
  // Without a device what was found before is gone with it.
  if (entries_.empty()) return FindStatus->clear();
  // Each entry with both ports is asked, but the connected one.
  const std::string connected = MidOut.IsOpen() ? connectedEntry_ : std::string();
  std::vector<DeviceEntry> asked;
  for (const DeviceEntry& entry : entries_)
    if (!entry.input.empty() && !entry.output.empty() && entry.name != connected) asked.push_back(entry);
  FindStatus->setText(QStringLiteral("Looking for the instrument..."));
  // The answers come on the inquiry's thread; the page takes them on its own.
  inquiry_->Start(std::move(asked), [this](std::vector<FoundInstrument> found) {
    QMetaObject::invokeMethod(
        this, [this, found = std::move(found)] { Guarded([&] { ShowFoundInstruments(found); }); },
        Qt::QueuedConnection);
  });
}

void MidiPage::ShowFoundInstruments(const std::vector<FoundInstrument>& found) {
  // The connected entry was not asked: it keeps what it was found to be.
  const bool connected = MidOut.IsOpen();
  std::map<std::string, InquiryReply> marks;
  if (connected && found_.count(connectedEntry_)) marks[connectedEntry_] = found_[connectedEntry_];
  for (const FoundInstrument& f : found) marks[f.device] = f.reply;
  found_ = std::move(marks);
  for (int i = 0; i < DevCombo->count(); ++i) ShowEntry(i);

  if (found.empty())
    FindStatus->setText(QStringLiteral("No device answered the inquiry as a Triton."));
  else if (found.size() == 1)
    FindStatus->setText(QStringLiteral("Found a Triton on \"%1\".").arg(ToQString(found.front().device)));
  else
    FindStatus->setText(QStringLiteral("Found %1 Tritons.").arg(found.size()));
  // An entry chosen before its answer came (by the user, the last run or a refresh that chose
  // it again) speaks on the channel it answered on, as one chosen after it does.
  if (!connected && DevCombo->currentIndex() >= 0) {
    auto mark = found_.find(FromQString(DeviceName(DevCombo->currentIndex())));
    if (mark != found_.end()) ChannelSpin->setValue(mark->second.channel);
  }
  // The only instrument found is chosen when the user has chosen nothing yet.
  if (found.size() != 1 || connected || DevCombo->currentIndex() >= 0) return;
  const int index = DevCombo->findData(ToQString(found.front().device));
  if (index < 0) return;
  DevCombo->setCurrentIndex(index);
  DevComboChange();
}

void MidiPage::ChannelSpinChange(int channel) {
  model_.Channel = channel;
  MidIn.SetChannel(channel);
  ProgramSettings().setValue(QString::fromLatin1(kChannelKey), channel);
}

void MidiPage::DevComboChange() {
  const int index = DevCombo->currentIndex();
  if (index < 0) return;
  ShowEntryPorts();
  ProgramSettings().setValue(QString::fromLatin1(kDeviceKey), DeviceName(index));
  // An instrument that answered says its channel.
  auto mark = found_.find(FromQString(DeviceName(index)));
  if (mark != found_.end()) ChannelSpin->setValue(mark->second.channel);
}

void MidiPage::ConnectChkClick() {
  wentAway_.reset();
  if (!ConnectChk->isChecked()) {
    Disconnect();
    return;
  }
  // A device that is gone or a port that does not open is said so, and the page stays
  // where it was, the box unchecked.
  const DeviceEntry ports = ChosenPorts();
  std::optional<std::string> refused;
  try {
    refused = OpenPorts(MidIn, MidOut, ports);
  } catch (...) {
    ConnectChk->setChecked(false);
    throw;
  }
  if (refused) {
    ConnectChk->setChecked(false);
    host_.dialogs().ShowError(*refused);
    return;
  }
  connectedEntry_ = ports.name;
  for (QWidget* choice : std::initializer_list<QWidget*>{DevCombo, InCombo, OutCombo, RefreshCmd})
    choice->setEnabled(false);
  emit connectionChanged(true);
  statusTimer_.start();
  ShowMidiStatus();
}

void MidiPage::ConnectionBroke() {
  // The port that went: the input's when both did, since the device's MIDI Out goes with it.
  const std::string gone = MidIn.ConnectionLost() ? MidIn.Device() : MidOut.Device();
  const DeviceEntry ports = ChosenPorts();
  // What failed on the wire and what was still queued: neither reached the instrument.
  const std::optional<SendFailure> failure = MidOut.TakeFailure();
  size_t failed = failure ? failure->notSent : 0;
  if (failure) emit sendingFailed();
  const size_t dropped = Disconnect(true);
  // The message on the wire as the connection broke fails while the output closes.
  if (const std::optional<SendFailure> late = MidOut.TakeFailure()) failed += late->notSent;
  const QString text = QStringLiteral("%1 went away; %2")
                           .arg(ToQString(gone), ToQString(NotSentText(failed + dropped)));
  MidiPace->setText(text);
  host_.SetStatus(FromQString(text));
  if (ReconnectChk->isChecked()) wentAway_ = ports;
  // Said in a box too: the user may be on another page, and a command under way ended here.
  host_.dialogs().ShowError(FromQString(text));
}

void MidiPage::ConnectAgain() {
  if (!wentAway_ || MidOut.IsOpen()) return;
  const DeviceEntry ports = *wentAway_;
  // Back when every port it had is listed again under its name.
  auto listed = [](QComboBox* combo, const std::string& port) {
    return port.empty() || combo->findData(ToQString(port)) > 0;
  };
  if (!listed(InCombo, ports.input) || !listed(OutCombo, ports.output)) return;
  wentAway_.reset();
  const int entry = DevCombo->findData(ToQString(ports.name));
  DevCombo->setCurrentIndex(entry);
  InCombo->setCurrentIndex(ports.input.empty() ? 0 : InCombo->findData(ToQString(ports.input)));
  OutCombo->setCurrentIndex(OutCombo->findData(ToQString(ports.output)));
  PortComboChange();
  ConnectChk->setChecked(true);
  ConnectChkClick();
  if (!MidOut.IsOpen()) return;
  const QString text = QStringLiteral("Reconnected to %1.").arg(ToQString(ports.name.empty() ? ports.output : ports.name));
  MidiPace->setText(text);
  host_.SetStatus(FromQString(text));
  emit reconnected();
}

size_t MidiPage::Disconnect(bool portGone) {
  const size_t dropped = ClosePorts(portGone);
  ConnectChk->setChecked(false);
  for (QWidget* choice : std::initializer_list<QWidget*>{DevCombo, InCombo, OutCombo, RefreshCmd})
    choice->setEnabled(true);
  emit connectionChanged(false);
  // Devices may have come and gone while connected. Listed a moment later, not here: a JACK
  // server that stalls would hold the disconnect.
  refreshTimer_.start();
  return dropped;
}

size_t MidiPage::ClosePorts(bool portGone) {
  soundAwaited_ = false;
  soundTimer_.stop();
  const bool wasOpen = MidOut.IsOpen();
  // The notes sounding end before the port goes, and whatever else the instrument holds with
  // them; a port whose connection broke has nobody to tell.
  Messages last = TestNote->LastWords();
  if (!wasOpen || portGone || MidIn.ConnectionLost() || MidOut.ConnectionLost()) last.clear();
  const size_t dropped = vexmora::ClosePorts(MidIn, MidOut, last);
  if (dropped > 0) emit sendingStopped();
  statusTimer_.stop();
  emit outputStatus(MidOut.Stats());
  if (!wasOpen) return dropped;
  ShowMidiStatus();
  MidiPace->setText(dropped == 0 ? QStringLiteral("Not connected.")
                                 : QStringLiteral("Not connected: %1").arg(ToQString(NotSentText(dropped))));
  return dropped;
}

size_t MidiPage::WaitingToSend() const { return MidOut.IsOpen() ? MidOut.Stats().waiting : 0; }

void MidiPage::RequestSound() {
  if (!MidOut.IsOpen() || Addresses->Busy()) return;
  const std::vector<uint8_t> request = BuildProgramDumpRequest(model_.Channel);
  lossesAtRequest_ = MidIn.Losses();
  model_.out.SendSysEx(request.data(), request.size());
  soundAwaited_ = true;
  soundTimer_.stop();
  StartSoundWait();
}

void MidiPage::StartSoundWait() {
  if (soundAwaited_ && !soundTimer_.isActive() && WaitingToSend() == 0) soundTimer_.start();
}

void MidiPage::WatchMidiOutput() {
  if (MidIn.ConnectionLost() || MidOut.ConnectionLost()) return ConnectionBroke();
  // Taken before the counters are shown: a failed run empties the queue, and the window
  // must not take that for a run that is done.
  std::optional<SendFailure> failure = MidOut.TakeFailure();
  if (failure) emit sendingFailed();
  TakeRefusals(MidOut.TakeRefusals());
  // The offer is for a check that can start now: not while one runs or learning does.
  RefusalCheckCmd->setEnabled(!Addresses->Busy());
  ShowMidiStatus();
  StartSoundWait();
  if (failure) ReportSendFailure(*failure);
}

void MidiPage::ReportSendFailure(const SendFailure& failure) {
  // With the device or the MIDI system gone, connecting again is the next step.
  if (failure.deviceGone) Disconnect(true);
  host_.dialogs().ShowError(FailureText(failure));
}

void MidiPage::ShowDisconnectedStatus() {
  // After a connection the pace line says that it ended, and this line keeps its counters.
  if (MidiPace->text().isEmpty())
    MidiStatus->setText(QStringLiteral("Not connected."));
  else
    ShowMidiStatus();
}

void MidiPage::TakeRefusals(const std::vector<Refusal>& refusals) {
  if (refusals.empty()) return;
  std::vector<int> changed;
  for (const Refusal& r : refusals) {
    const std::vector<int> rows = model_.Refusals.Take(model_.Datagrid, r.answer, r.message);
    changed.insert(changed.end(), rows.begin(), rows.end());
  }
  // While the addresses are checked, the check's capture table shows them too, those refused
  // before the check among them.
  TableModel& capture = *SyxGridView->tableModel();
  for (int row : changed)
    if (!model_.Refusals.IsMarked(row))
      capture.ClearRowMark(row);
    else if (Addresses->Checking())
      capture.SetRowMark(row, RefusalIcon(), QString::fromLatin1(RefusalMarks::kTip));
  if (!changed.empty()) emit refusalsChanged(changed);
  ShowRefusalStatus();
}

void MidiPage::ClearRefusals() {
  const std::vector<int> rows = model_.Refusals.Clear();
  SyxGridView->tableModel()->ClearRowMarks();
  if (!rows.empty()) emit refusalsChanged(rows);
  ShowRefusalStatus();
}

void MidiPage::ShowRefusalStatus() {
  const QString text = ToQString(model_.Refusals.StatusText(model_.Datagrid));
  // The whole list is in the tip; the line shows what fits.
  RefusalStatus->setText(text);
  RefusalStatus->setToolTip(text);
  RefusalCheckCmd->setVisible(model_.Refusals.AnyRefused());
}

void MidiPage::ShowMidiStatus() {
  const OutputStats now = MidOut.Stats();
  emit outputStatus(now);
  const OutputStats s = SinceConnecting(now, atConnect_);
  MidiStatus->setText(QStringLiteral("Waiting to be sent: %1    Sent: %2    Failed: %3    Data Load Completed: %4    "
                                     "Data Load Error: %5    Data Format Error: %6")
                          .arg(s.waiting)
                          .arg(s.sent)
                          .arg(s.failed)
                          .arg(s.completed)
                          .arg(s.loadErrors)
                          .arg(s.formatErrors));
  if (MidOut.IsOpen()) MidiPace->setText(ToQString(PaceText(s)));
  ShowWireStatus();
}

void MidiPage::WireProblem(const std::string& text) {
  ++wireProblems_;
  lastWireProblem_ = text;
  ShowWireStatus();
}

void MidiPage::ShowWireStatus() {
  const InputLosses lost = MidIn.Losses().Since(lossesAtConnect_);
  QStringList parts;
  if (lost.fellBehind > 0)
    parts << QStringLiteral("%1 dropped as the input fell behind").arg(lost.fellBehind);
  if (lost.tooLong > 0)
    parts << QStringLiteral("%1 longer than %2 bytes dropped (the last had %3)")
                 .arg(lost.tooLong)
                 .arg(kLongestSysEx)
                 .arg(lost.lastTooLong);
  if (wireProblems_ > 0)
    parts << QStringLiteral("%1 not taken, the last: %2").arg(wireProblems_).arg(ToQString(lastWireProblem_));
  const QString text =
      parts.isEmpty() ? QString() : QStringLiteral("From the instrument: ") + parts.join(QStringLiteral("; "));
  if (text == WireStatus->toolTip()) return;
  WireStatus->setText(text);
  WireStatus->setToolTip(text);
}

void MidiPage::ShowLeftOut(const std::vector<uint8_t>& bytes, const std::string& why) {
  // The first bytes say whose it is; the rest would not fit the line.
  QString text = QStringLiteral("Left out: ");
  for (size_t i = 0; i < std::min<size_t>(bytes.size(), 6); ++i)
    text += QStringLiteral("%1 ").arg(static_cast<uint>(bytes[i]), 2, 16, QLatin1Char('0')).toUpper();
  if (bytes.size() > 6) text += QStringLiteral("... ");
  text += QStringLiteral("(%1 bytes): %2").arg(bytes.size()).arg(ToQString(why));
  if (leftOut_ > 1) text += QStringLiteral("; %1 left out so far").arg(leftOut_);
  CaptureStatus->setText(text);
  CaptureStatus->setToolTip(text);
}

void MidiPage::MidInMidiInput() {
  MidIn.NotificationTaken();
  // A turn takes at most one batch: a flood that fills the queue as fast as it drains must not
  // hold the window. What is left waits for the next turn of the event loop.
  std::optional<MidiEvent> lastLeftOut;
  std::string lastWhy;
  for (size_t n = 0; n < kInputBatch && MidIn.WaitingCount() > 0; ++n) {
    MidiEvent event = MidIn.TakeEvent();
    // While the addresses are checked or learnt, what the instrument sends is theirs.
    if (Addresses->Busy()) {
      Addresses->Heard(event.bytes);
      continue;
    }
    const CaptureResult captured =
        CaptureSysEx(event.bytes.data(), event.bytes.size(), model_.Channel, model_.SyxGrid, CurSyxRow);
    TakeInstrumentMessage(event.bytes);
    if (!captured.leftOut.empty()) {
      ++leftOut_;
      lastWhy = captured.leftOut;
      lastLeftOut = std::move(event);
    }
  }
  // The line says the last one left out, once a turn.
  if (lastLeftOut) ShowLeftOut(lastLeftOut->bytes, lastWhy);
  if (MidIn.WaitingCount() > 0)
    QMetaObject::invokeMethod(
        this, [this] { Guarded([&] { MidInMidiInput(); }); }, Qt::QueuedConnection);
}

void MidiPage::TakeInstrumentMessage(const std::vector<uint8_t>& bytes) {
  if (IsProgramDumpHeader(bytes.data(), bytes.size(), model_.Channel)) {
    if (!soundAwaited_ && !Following()) return;
    const bool asked = std::exchange(soundAwaited_, false);
    soundTimer_.stop();
    emit soundReceived(bytes, asked);
  } else if (Following() && ParseParamChange(bytes.data(), bytes.size(), model_.Channel)) {
    emit valueReceived(bytes);
  }
}

void MidiPage::SyxGridSelectCell(int row) { CurSyxRow = row; }

void MidiPage::SelectCaptureRow(int row) {
  const int col = std::max(0, SyxGridView->currentIndex().column());
  SyxGridView->setCurrentIndex(SyxGridView->tableModel()->index(SyxGridView->tableModel()->ModelRow(row), col));
}

void MidiPage::AddCmdClick() { CurSyxRow = AppendCaptureRow(model_.SyxGrid); }

void MidiPage::InsCmdClick() {
  const int selected = SyxGridView->CurrentTableRow();
  const int now = InsertCaptureRow(model_.SyxGrid, CurSyxRow, selected);
  if (now != selected) SelectCaptureRow(now);
}

void MidiPage::DelCmdClick() {
  const int selected = SyxGridView->CurrentTableRow();
  const int now = DeleteCaptureRow(model_.SyxGrid, CurSyxRow, SyxGridView->TopRow(), selected);
  if (now != selected) SelectCaptureRow(now);
}

void MidiPage::ScmdClick() {
  Dialogs& dialogs = host_.dialogs();
  FileDialogSpec spec{"Save Capture Table", "*.sdt", "Sdt", ResolveDataPath(model_.Folders.UserDir, "syxdata")};
  std::optional<std::filesystem::path> chosen = dialogs.SaveFile(spec);
  if (!chosen) return;
  // Capture tables always go into SyxData, under the chosen name.
  const std::filesystem::path target = ResolveDataPath(model_.Folders.UserDir, "SyxData\\") / chosen->filename();
  std::error_code ec;
  if (std::filesystem::exists(target, ec) &&
      !dialogs.Confirm("Do you really want to overwrite " + PathText(target) + "?"))
    return;
  SaveTableFile(model_.SyxGrid, target);
}

void MidiPage::LcmdClick() {
  FileDialogSpec spec{"Load Capture Table", "*.sdt", "sdt", ResolveDataPath(model_.Folders.UserDir, "syxdata")};
  std::optional<std::filesystem::path> chosen = host_.dialogs().OpenFile(spec);
  if (!chosen) return;
  model_.SyxGrid = ReadCaptureTableFile(*chosen);  // read and checked apart, then put in place whole
  SyxGridView->tableModel()->ClearRowMarks();      // they were the rows of the table before
  ColourCaptureRows(model_.SyxGrid);
}

void MidiPage::LoadingClick() { SyxGridView->SetTopRow(host_.CurParamRow()); }

void MidiPage::NumberCategoriesClick() { NumberCategories(model_.Datagrid, model_.SyxGrid); }

}  // namespace vexmora
