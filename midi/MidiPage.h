#pragma once
// The "MIDI" page: the device list, which follows devices that come and go, and "Connect
// Midi", what the output is doing, and the capture table with its authoring commands. The
// definition table and the option lists live here as grids that are never shown. The page
// opens and closes the ports and tells the window when the connection changes and how far
// the output has got.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "GridView.h"
#include "MidiDeviceWatch.h"
#include "MidiPorts.h"
#include "PageHost.h"
#include "ProgramModel.h"

namespace vexmora {

class MidiPage : public QWidget {
  Q_OBJECT
 public:
  // How long the list waits after a device came or went, so that a burst of news (a device's
  // ports one after the other) is one refresh.
  static constexpr int kRefreshDelayMs = 200;

  MidiPage(ProgramModel& model, PageHost& host, MidiInputPort& midIn, MidiOutputPort& midOut,
           QWidget* parent = nullptr);
  // The input's and the watch's notifications reach this page: they are stopped before it goes.
  ~MidiPage() override;

  // The device list follows the watch's news from now on; the watch outlives the page.
  void WatchDevices(MidiDeviceWatch& watch);
  // Lists the devices of both ports anew and shows the input's by name (at start-up too); each
  // entry's data is its device's name, whatever its text shows. The chosen device stays chosen
  // by its name; one that is gone leaves nothing chosen. While connected nothing changes: the
  // list is brought up to date just after the connection ends.
  void RefreshDeviceList();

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
  QPushButton* RefreshCmd;
  QCheckBox* ConnectChk;
  QLabel* MidiStatus;
  QLabel* MidiPace;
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
  // The device list was filled anew, at start-up or after a refresh: what looks at the devices
  // themselves runs from here.
  void devicesListed();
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

  ProgramModel& model_;
  PageHost& host_;
  MidiInputPort& MidIn;
  MidiOutputPort& MidOut;
  MidiDeviceWatch* watch_ = nullptr;
  QTimer statusTimer_;
  QTimer refreshTimer_;  // single-shot: the refresh after news of devices
};

}  // namespace vexmora
