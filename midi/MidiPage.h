#pragma once
// The "MIDI" page: the device list, which marks the entries that answered the device inquiry
// as the instrument, "Connect Midi", the instrument's global channel, what the output is doing,
// and the capture table with its authoring commands. The definition table and the option lists live
// here as grids that are never shown. The page opens and closes the ports and tells the
// window when the connection changes and how far the output has got.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>
#include <map>

#include "DeviceInquiry.h"
#include "GridView.h"
#include "MidiPorts.h"
#include "PageHost.h"
#include "ProgramModel.h"

namespace vexmora {

class MidiPage : public QWidget {
  Q_OBJECT
 public:
  // Without an `inquiry` the page looks for no instrument.
  MidiPage(ProgramModel& model, PageHost& host, MidiInputPort& midIn, MidiOutputPort& midOut,
           DeviceInquiry* inquiry = nullptr, QWidget* parent = nullptr);
  // The input's notification reaches this page: the port is closed before it goes.
  ~MidiPage() override;

  // Start-up: the input devices by name, none of them chosen; then the inquiry.
  void FillDeviceList();
  // Sends the device inquiry on every entry but the connected one; the answers mark the list.
  void FindInstruments();
  // The entries that answered, by the name of their input: a mark in the list, their channel
  // taken when one is chosen, and the only one chosen when nothing was.
  void ShowFoundInstruments(const std::vector<FoundInstrument>& found);
  // The device name of entry `index`, without its mark.
  QString DeviceName(int index) const;
  void ChannelSpinChange(int channel);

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

  // Closes the ports, dropping what is still queued, and says so on the page: the user
  // asked to stop, so it is no error.
  void ClosePorts();
  // Messages still queued for the instrument.
  size_t WaitingToSend() const;

  QComboBox* DevCombo;
  QCheckBox* ConnectChk;
  QLabel* MidiStatus;
  QLabel* MidiPace;
  QLabel* FindStatus;
  QSpinBox* ChannelSpin;
  GridView* DatagridView;
  GridView* OptGridView;
  GridView* SyxGridView;
  QPushButton* AddCmd;
  QPushButton* InsCmd;
  QPushButton* DelCmd;
  QPushButton* Scmd;
  QPushButton* Lcmd;
  QPushButton* Loading;
  QPushButton* Button7;

 signals:
  // The ports were opened, or closed (by the user or because the device went away).
  void connectionChanged(bool connected);
  // How far the output has got, after every look at it.
  void outputStatus(const vexmora::OutputStats& stats);
  // A run of messages ended short: at a failure, or dropped when the ports closed.
  void sendingFailed();
  void sendingStopped();

 private:
  template <typename F>
  void Guarded(F&& handler);
  // Closes the ports and leaves the page in the disconnected state, the box unchecked.
  void Disconnect();
  // The status timer while connected: a failure of the output first, then the counters.
  void WatchMidiOutput();
  void ShowMidiStatus();
  void ReportSendFailure(const SendFailure& failure);
  // Moves the grid's current cell to a row, which raises the selection event like a click.
  void SelectCaptureRow(int row);
  // Shows entry `index` with its mark, when it has one.
  void ShowEntry(int index);

  ProgramModel& model_;
  PageHost& host_;
  MidiInputPort& MidIn;
  MidiOutputPort& MidOut;
  DeviceInquiry* inquiry_;
  // What the inquiry found, by device name, kept across refreshes for the connected entry.
  std::map<std::string, InquiryReply> found_;
  QTimer statusTimer_;
};

}  // namespace vexmora
