#pragma once
// The "MIDI" page: the device list, which pairs each device's input and output by the device's
// name, follows devices that come and go and marks the entries that answered the device inquiry
// as the instrument, the two ports to choose apart, "Connect Midi", the instrument's
// global channel, what the output is doing, whether the editor follows what the instrument
// sends by itself, and the capture table with its authoring commands.
// The definition table and the option lists live here as grids that are never shown. The page
// opens and closes the ports and tells the window when the connection changes and how far the
// output has got.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>
#include <map>
#include <optional>

#include "AddressPanel.h"
#include "DeviceInquiry.h"
#include "ElidedLine.h"
#include "GridView.h"
#include "MidiDeviceWatch.h"
#include "MidiPorts.h"
#include "PageHost.h"
#include "ProgramModel.h"
#include "TestNotePanel.h"

namespace vexmora {

class MidiPage : public QWidget {
  Q_OBJECT
 public:
  // How long the list waits after a device came or went, so that a burst of news (a device's
  // ports one after the other) is one refresh.
  static constexpr int kRefreshDelayMs = 200;
  // How long "Get Sound" waits for the dump once its request has left.
  static constexpr int kSoundWaitMs = 2000;

  // Without an `inquiry` the page looks for no instrument.
  MidiPage(ProgramModel& model, PageHost& host, MidiInputPort& midIn, MidiOutputPort& midOut,
           DeviceInquiry* inquiry = nullptr, QWidget* parent = nullptr);
  // The input's, the watch's and the inquiry's notifications reach this page: they are
  // stopped before it goes.
  ~MidiPage() override;

  // The least size shows every text whole, the wrapped lines with all their lines.
  QSize minimumSizeHint() const override;

  // The device list follows the watch's news from now on; the watch outlives the page.
  void WatchDevices(MidiDeviceWatch& watch);
  // Lists the devices of both ports anew and shows the input's by name (at start-up too); each
  // entry's data is its device's name, whatever its text shows. The chosen device stays chosen
  // by its name; one that is gone leaves nothing chosen. While connected nothing changes: the
  // list is brought up to date just after the connection ends. Then the inquiry runs.
  void RefreshDeviceList();
  // Sends the device inquiry on every entry but the connected one; the answers mark the list.
  void FindInstruments();
  // The entries that answered, by the name of their input: a mark in the list, their channel
  // taken when one is chosen, and the only one chosen when nothing was.
  void ShowFoundInstruments(const std::vector<FoundInstrument>& found);
  // The name of entry `index`, without its mark.
  QString DeviceName(int index) const;
  // The entries of the list, as the ports were paired when it was last filled.
  const std::vector<DeviceEntry>& Entries() const { return entries_; }
  // The chosen entry's name and the two ports chosen (the entry's, or chosen apart).
  DeviceEntry ChosenPorts() const;
  void ChannelSpinChange(int channel);

  void DevComboChange();
  // "Input" or "Output" chosen apart from the entry.
  void PortComboChange();
  void ConnectChkClick();
  // Takes what came in, at most kInputBatch messages a turn of the event loop.
  void MidInMidiInput();
  static constexpr size_t kInputBatch = 256;
  void SyxGridSelectCell(int row);
  void AddCmdClick();
  void InsCmdClick();
  void DelCmdClick();
  void ScmdClick();
  void LcmdClick();
  void LoadingClick();
  void NumberCategoriesClick();

  // Closes the ports, dropping what is still queued, and says so on the page: the user
  // asked to stop, so it is no error. Returns how many messages were dropped. The test note's
  // Note Offs and All Notes Off go first, unless the port is gone (`portGone`).
  size_t ClosePorts(bool portGone = false);
  // Messages still queued for the instrument.
  size_t WaitingToSend() const;
  // "Get Sound": asks the instrument for its current program; the dump comes as
  // soundReceived, or the wait ends in an error. Only while connected.
  void RequestSound();
  // A message from the instrument that the editor could not take (a value outside its row's
  // range, a dump that cannot be read): counted on the page with the last one, as a burst of
  // them would otherwise be a box each.
  void WireProblem(const std::string& text);
  // Whether the editor takes the dumps and parameter changes the instrument sends by itself.
  bool Following() const { return FollowChk->isChecked(); }
  // The capture table's current row, which its selection event and "Add Row" set and where
  // what the instrument sends lands; row 3 at start.
  int CurSyxRow = 3;

  QComboBox* DevCombo;
  QComboBox* InCombo;
  QComboBox* OutCombo;
  QPushButton* RefreshCmd;
  QCheckBox* ConnectChk;
  QLabel* MidiStatus;
  ElidedLine* MidiPace;
  // The parameters the instrument refused last, and after the first refusal of a connection
  // the offer to check the addresses.
  ElidedLine* RefusalStatus;
  QPushButton* RefusalCheckCmd;
  ElidedLine* FindStatus;
  QCheckBox* FollowChk;
  QCheckBox* ReconnectChk;
  QSpinBox* ChannelSpin;
  QCheckBox* OneDumpChk;
  ElidedLine* ReadStatus;
  // What the input dropped and what the instrument sent that could not be taken, this connection.
  ElidedLine* WireStatus;
  // The last message capture left out, and why.
  ElidedLine* CaptureStatus;
  GridView* DatagridView;
  GridView* OptGridView;
  GridView* SyxGridView;
  QPushButton* AddCmd;
  QPushButton* InsCmd;
  QPushButton* DelCmd;
  QPushButton* Scmd;
  QPushButton* Lcmd;
  QPushButton* Loading;
  QPushButton* NumberCategoriesCmd;
  AddressPanel* Addresses;
  // The test note, played on the global channel.
  TestNotePanel* TestNote;

 signals:
  // The ports were opened, or closed (by the user or because the device went away).
  void connectionChanged(bool connected);
  // The device that went away came back and is connected again: the instrument may have
  // restarted and may not hold what the editor shows.
  void reconnected();
  // The device list was filled anew, at start-up or after a refresh: what looks at the devices
  // themselves runs from here.
  void devicesListed();
  // How far the output has got, after every look at it.
  void outputStatus(const vexmora::OutputStats& stats);
  // A run of messages ended short: at a failure, or dropped when the ports closed.
  void sendingFailed();
  void sendingStopped();
  // A current program dump on the instrument's channel that "Get Sound" asked for or that came
  // while following, whole or broken: reading it is the receiver's.
  // `asked`: "Get Sound" asked for it.
  void soundReceived(const std::vector<uint8_t>& dump, bool asked);
  // A parameter change from the instrument's front panel, while following.
  void valueReceived(const std::vector<uint8_t>& change);
  // The model's refusal marks of these rows changed.
  void refusalsChanged(const std::vector<int>& rows);

 private:
  template <typename F>
  void Guarded(F&& handler);
  // Puts the page's widgets into its layout: the device lines, the statuses and check boxes, the
  // capture table with its commands, and the address commands at the bottom.
  void LayOut(QLabel* inLabel, QLabel* outLabel, QLabel* channelLabel, QLabel* oneDumpWhy, QLabel* captureLabel);
  // Closes the ports and leaves the page in the disconnected state, the box unchecked.
  // Returns how many messages were dropped.
  size_t Disconnect(bool portGone = false);
  // The device's port went or the connection was removed: disconnected, said what was lost,
  // and the ports kept to connect again when they are back.
  void ConnectionBroke();
  // After a list: connects again to the ports that went, when they are listed again.
  void ConnectAgain();
  // The status timer while connected: a failure of the output first, then the counters.
  void WatchMidiOutput();
  // The counters of the connection open now or last.
  void ShowMidiStatus();
  // The status line once the device list is back: "Not connected." before any connection.
  void ShowDisconnectedStatus();
  void ReportSendFailure(const SendFailure& failure);
  // Marks and names what the instrument refused, and clears the rows it has taken since.
  void TakeRefusals(const std::vector<Refusal>& refusals);
  // A connection's start or end: nothing stands refused.
  void ClearRefusals();
  void ShowRefusalStatus();
  // The input's losses and the problems of what came, since the connection opened.
  void ShowWireStatus();
  // Names a message capture left out.
  void ShowLeftOut(const std::vector<uint8_t>& bytes, const std::string& why);
  // Moves the grid's current cell to a row, which raises the selection event like a click.
  void SelectCaptureRow(int row);
  // Shows entry `index` with its mark, when it has one.
  void ShowEntry(int index);
  // Sets "Input" and "Output" to the chosen entry's ports.
  void ShowEntryPorts();
  // Hands on what the instrument said of its sound, as following and "Get Sound" ask.
  void TakeInstrumentMessage(const std::vector<uint8_t>& bytes);
  // The wait for the dump starts once nothing queued stands before the request.
  void StartSoundWait();

  ProgramModel& model_;
  PageHost& host_;
  MidiInputPort& MidIn;
  MidiOutputPort& MidOut;
  DeviceInquiry* inquiry_;
  std::vector<DeviceEntry> entries_;
  std::string connectedEntry_;  // the entry of the open connection
  std::optional<DeviceEntry> wentAway_;  // the ports of a connection that broke, until they are back
  // What the inquiry found, by device name, kept across refreshes for the connected entry.
  std::map<std::string, InquiryReply> found_;
  MidiDeviceWatch* watch_ = nullptr;
  QTimer statusTimer_;
  QTimer refreshTimer_;  // single-shot: the refresh after news of devices
  QTimer soundTimer_;    // single-shot: the wait for the dump "Get Sound" asked for
  bool soundAwaited_ = false;
  OutputStats atConnect_;  // the output's counters when the connection opened
  InputLosses lossesAtConnect_;  // the input's, likewise
  InputLosses lossesAtRequest_;  // the input's when "Get Sound" asked
  uint64_t wireProblems_ = 0;    // what came that could not be taken, this connection
  std::string lastWireProblem_;
  uint64_t leftOut_ = 0;  // messages capture left out, this connection
  // Whether the device list was filled in this run: only the first takes the saved device.
  bool listedOnce_ = false;
};

}  // namespace vexmora
