// The MIDI page with recording ports: devices, connecting, incoming messages and the
// capture table's commands.
#include <QMessageBox>
#include <QtTest>
#include <memory>

#include "EditorWindow.h"
#include "ParameterTables.h"
#include "ProgramSettings.h"
#include "QtDialogs.h"
#include "QtText.h"

using namespace vexmora;

namespace {

// The window with the fake device watch, on the devices the system has at the start.
struct Window : test::EditorWindow {
  // The port names are the device's own: the editor's input opens "A:out" and its output opens
  // "A:in". With the fake watch, news comes when a test calls Announce, and the window starts
  // unconnected, so each test chooses a device and connects on its own.
  explicit Window(std::vector<std::string> inputs, std::vector<std::string> outputs)
      : EditorWindow(test::WindowSetup{.inputs = std::move(inputs),
                                       .outputs = std::move(outputs),
                                       .fakeWatch = true,
                                       .activate = false,
                                       .connect = false}) {}
  MidiPage& page() { return *w->midiPage(); }
  // What the system has from now on; the ports see it when they are refreshed.
  void Plug(std::vector<std::string> inputs, std::vector<std::string> outputs) {
    // Both lists are replaced whole, so a device that is to stay must be named again. The page
    // shows nothing of this until a refresh, brought by ClickRefresh or by the watch's news.
    midIn.plugged = std::move(inputs);
    midOut.plugged = std::move(outputs);
  }
  void ClickRefresh() { QTest::mouseClick(page().RefreshCmd, Qt::LeftButton); }
  // The names come in the order of the combo box, so a comparison with this list checks the order
  // of the devices as well as which ones are there.
  QStringList Listed() {
    QStringList names;
    for (int i = 0; i < page().DevCombo->count(); ++i) names << page().DevCombo->itemText(i);
    return names;
  }
  // Judged by what the window enables for the user, not by the ports. Tests that care about the
  // ports check IsOpen as well, since the two could disagree.
  bool Connected() { return w->editSoundPage()->isEnabled() && w->filesMenu()->menuAction()->isEnabled(); }
};

const QString kNothingSent = "Output: nothing sent yet";
// The counters line of the MIDI page.
QString Counters(int waiting, int sent, int failed, int completed, int loadErrors, int formatErrors) {
  // QString::arg fills the lowest-numbered marker left, so the calls must keep the order of the
  // parameters. Counters(0, 3, 2, 3, 1, 4) reads 0 waiting, 3 sent, 2 failed, 3 completed, 1 load
  // error and 4 format errors. The runs of four spaces count too, as the text is compared exactly.
  return QString(
             "Waiting to be sent: %1    Sent: %2    Failed: %3    Data Load Completed: %4    Data Load Error: %5    "
             "Data Format Error: %6")
      .arg(waiting)
      .arg(sent)
      .arg(failed)
      .arg(completed)
      .arg(loadErrors)
      .arg(formatErrors);
}
const QString kNoDevices = "No MIDI device found. Connect the MIDI interface or start a JACK server: the list follows.";
// Long enough for a refresh that news would bring.
const int kNewsSettleMs = 3 * MidiPage::kRefreshDelayMs;

const std::vector<uint8_t> kChange = {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x12, 0x00, 0x00, 0x00, 0x05, 0xF7};

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the test of the same name. The QTRY_ macros keep the event loop running until the check
// holds or time runs out, which is needed for what the page does later, on news or by looking at
// the port; a plain QCOMPARE after a click demands the effect at once.
class MidiPageTest : public QObject {
  Q_OBJECT
 private slots:
  // Four ports make two entries: an input and an output whose names agree before the colon are one
  // device. An index of -1 is the combo box's "nothing chosen", and without a choice there is
  // nothing to connect.
  void listsTheDevicesWithNoSelection() {
    Window win({"A:out", "B:out"}, {"A:in", "B:in"});
    QCOMPARE(win.page().DevCombo->count(), 2);
    QCOMPARE(win.page().DevCombo->itemText(1), QString("B"));
    QCOMPARE(win.page().DevCombo->currentIndex(), -1);
    QVERIFY(!win.page().ConnectChk->isEnabled());
  }

  // The button and the watch's news are two ways to the same refresh, and the choice has to
  // survive both.
  void aRefreshKeepsTheChosenDeviceByItsNameWhenItsIndexMoves_data() {
    QTest::addColumn<bool>("byNews");
    QTest::newRow("Refresh clicked") << false;
    QTest::newRow("the watch's news") << true;
  }
  void aRefreshKeepsTheChosenDeviceByItsNameWhenItsIndexMoves() {
    QFETCH(bool, byNews);
    Window win({"A:out", "B:out"}, {"A:in", "B:in"});
    win.Choose(1);
    // C goes in front, so B moves from index 1 to index 2. A choice kept by its index would now be
    // A, and the ports opened below would be A's.
    win.Plug({"C:out", "A:out", "B:out"}, {"C:in", "A:in", "B:in"});
    // The news brings its refresh after a delay and the click does not need one; the QTRY_ below
    // serves both.
    byNews ? win.watch.Announce(2) : win.ClickRefresh();
    QTRY_COMPARE(win.Listed(), QStringList({"C", "A", "B"}));
    QCOMPARE(win.page().DevCombo->currentIndex(), 2);
    QVERIFY(win.page().ConnectChk->isEnabled());
    win.ClickConnect();
    QVERIFY(win.dialogs.errors.empty());
    QCOMPARE(win.midIn.Device(), std::string("B:out"));
    QCOMPARE(win.midOut.Device(), std::string("B:in"));
  }

  void aChosenDeviceThatIsGoneLeavesNothingChosenAndTheLineSaysWhatToDo() {
    Window win({"A:out", "B:out"}, {"A:in", "B:in"});
    win.Choose(0);
    // B takes index 0, where the chosen A was. A choice kept by its index would silently turn into
    // B, so the test wants -1 and a disabled Connect box.
    win.Plug({"B:out"}, {"B:in"});
    win.watch.Announce();
    QTRY_COMPARE(win.Listed(), QStringList({"B"}));
    QCOMPARE(win.page().DevCombo->currentIndex(), -1);
    QVERIFY(!win.page().ConnectChk->isEnabled());
    QCOMPARE(win.page().MidiStatus->text(), QString("Not connected."));

    // The status line tells two cases apart: with devices listed but none chosen it says "Not
    // connected.", and with an empty list it says how to get a device.
    win.Plug({}, {});
    win.ClickRefresh();
    QCOMPARE(win.page().DevCombo->count(), 0);
    QCOMPARE(win.page().MidiStatus->text(), kNoDevices);
    win.Plug({"A:out"}, {"A:in"});  // plugged back in: the list follows, nothing chosen
    win.watch.Announce();
    QTRY_COMPARE(win.Listed(), QStringList({"A"}));
    QCOMPARE(win.page().DevCombo->currentIndex(), -1);
    QCOMPARE(win.page().MidiStatus->text(), QString("Not connected."));
    QVERIFY(win.dialogs.errors.empty());
  }

  void noRefreshTouchesAnOpenConnectionAndTheListIsCurrentAfterIt() {
    Window win({"A:out", "B:out"}, {"A:in", "B:in"});
    win.Choose(1);
    win.ClickConnect();
    QVERIFY(win.Connected());
    QVERIFY(!win.page().RefreshCmd->isEnabled());
    // The count is taken after connecting, so refreshes made on the way there do not matter; from
    // here on the sum must stay the same while the connection is open.
    const int refreshes = win.midIn.refreshes + win.midOut.refreshes;
    win.Plug({"C:out"}, {"C:in"});  // the connected device among those gone
    win.watch.Announce(3);
    // Refresh is disabled while connected, so this click must do nothing. The wait after it is
    // longer than the delay of a refresh by news, so a refresh that was merely late would still be
    // caught.
    QTest::mouseClick(win.page().RefreshCmd, Qt::LeftButton);
    QTest::qWait(kNewsSettleMs);
    QCOMPARE(win.midIn.refreshes + win.midOut.refreshes, refreshes);
    QVERIFY(win.midIn.IsOpen() && win.midOut.IsOpen());
    QCOMPARE(win.midIn.closes + win.midOut.closes, 0);
    QCOMPARE(win.Listed(), QStringList({"A", "B"}));
    QCOMPARE(win.page().DevCombo->currentIndex(), 1);
    QVERIFY(!win.page().DevCombo->isEnabled());
    QVERIFY(win.dialogs.errors.empty());

    // No new news and no click on Refresh follow: disconnecting by itself has to bring the list up
    // to date. The chosen B is no longer there, so nothing is chosen afterwards.
    win.ClickConnect();  // disconnect: then the list is the system's
    QTRY_COMPARE(win.Listed(), QStringList({"C"}));
    QCOMPARE(win.page().DevCombo->currentIndex(), -1);
    QVERIFY(!win.page().ConnectChk->isEnabled());
    QVERIFY(win.page().RefreshCmd->isEnabled());
  }

  void aBurstOfNewsIsOneRefresh() {
    Window win({"A:out"}, {"A:in"});
    QSignalSpy listed(&win.page(), &MidiPage::devicesListed);
    // Starting the window may already have refreshed the ports, so the test compares with these
    // counts plus one and not with fixed numbers.
    const int inputRefreshes = win.midIn.refreshes, outputRefreshes = win.midOut.refreshes;
    win.Plug({"A:out", "B:out"}, {"A:in", "B:in"});
    // Twenty announcements must end in one devicesListed signal and one refresh of each port. The
    // first QTRY_COMPARE would pass as soon as one signal came; the wait and the second check are
    // what would show another one.
    win.watch.Announce(20);  // a device's ports, one after the other
    QTRY_COMPARE(listed.count(), 1);
    QTest::qWait(kNewsSettleMs);
    QCOMPARE(listed.count(), 1);
    QCOMPARE(win.midIn.refreshes, inputRefreshes + 1);
    QCOMPARE(win.midOut.refreshes, outputRefreshes + 1);
    QCOMPARE(win.Listed(), QStringList({"A", "B"}));
    // Gathering news into one refresh must not swallow what comes later: five more announcements
    // after the finished refresh make the count 2, not 1 and not 6.
    win.watch.Announce(5);  // news after the refresh: one more
    QTRY_COMPARE(listed.count(), 2);
    QTest::qWait(kNewsSettleMs);
    QCOMPARE(listed.count(), 2);
  }

  void choosingAndConnectingOpensBothPortsOfThatDevice() {
    Window win({"A:out", "B:out"}, {"A:in", "B:in"});
    win.Choose(1);
    QVERIFY(win.page().ConnectChk->isEnabled());
    // Choosing a device also sets the two port lists, and it is these ports that connecting opens.
    // They are locked together with the device list while the connection lasts.
    QCOMPARE(win.page().InCombo->currentText(), QString("B:out"));
    QCOMPARE(win.page().OutCombo->currentText(), QString("B:in"));
    win.ClickConnect();
    QVERIFY(win.dialogs.errors.empty());
    QVERIFY(win.midIn.IsOpen() && win.midOut.IsOpen());
    QCOMPARE(win.midIn.Device(), std::string("B:out"));
    QCOMPARE(win.midOut.Device(), std::string("B:in"));
    QVERIFY(!win.page().InCombo->isEnabled() && !win.page().OutCombo->isEnabled());
    QVERIFY(win.Connected());
    QVERIFY(!win.page().DevCombo->isEnabled());
    QVERIFY(win.w->randomPage()->Tab("Edit - Basic")->isEnabled());

    win.ClickConnect();  // disconnect
    QVERIFY(!win.midIn.IsOpen() && !win.midOut.IsOpen());
    QVERIFY(!win.Connected());
    QVERIFY(win.page().DevCombo->isEnabled());
    // Choosing another device after a disconnect has to replace both ports; a port left over from
    // B would show in the names compared below.
    win.Choose(0);
    win.ClickConnect();
    QCOMPARE(win.midIn.Device(), std::string("A:out"));
    QCOMPARE(win.midOut.Device(), std::string("A:in"));
  }

  // Devices with ports in one direction: the lists differ in length and order, the pairs do not.
  void portsInOneDirectionPairByDeviceAndCanBeChosenApart() {
    // Pairing goes by the name before the colon, not by position, which would join Keys with
    // Triton's input. The devices with an input come first in their order, then those that have an
    // output only: Triton (both), Keys (input only), midisine (output only).
    Window win({"Triton:MIDI Out", "Keys:capture"}, {"midisine:midi_in", "Triton:MIDI In"});
    QCOMPARE(win.Listed(), QStringList({"Triton", "Keys", "midisine"}));
    win.Choose(1);  // an input only: nothing to send to
    // An output is what a connection needs; an input is optional. So Keys cannot be connected,
    // while midisine, chosen next, can.
    QVERIFY(!win.page().ConnectChk->isEnabled());
    QCOMPARE(win.page().OutCombo->currentText(), QString("(none)"));
    win.Choose(2);  // an output only: it sends, and nothing answers
    QVERIFY(win.page().ConnectChk->isEnabled());
    QCOMPARE(win.page().InCombo->currentText(), QString("(none)"));
    win.Choose(0);
    // The instrument's output on another interface than its input: chosen apart.
    win.page().InCombo->setCurrentIndex(win.page().InCombo->findText("Keys:capture"));
    // QComboBox emits activated only when the user picks an entry, not on setCurrentIndex, so the
    // test emits it to stand for the user's choice.
    emit win.page().InCombo->activated(win.page().InCombo->currentIndex());
    win.ClickConnect();
    QVERIFY(win.dialogs.errors.empty());
    QCOMPARE(win.midIn.Device(), std::string("Keys:capture"));
    QCOMPARE(win.midOut.Device(), std::string("Triton:MIDI In"));

    win.ClickConnect();
    win.Choose(2);
    win.ClickConnect();
    QVERIFY(win.dialogs.errors.empty());
    // With "(none)" as the input, connecting opens the output alone and this is not an error.
    QVERIFY(win.midOut.IsOpen() && !win.midIn.IsOpen());
  }

  void aPortThatDoesNotOpenIsReportedAndTheWindowStaysDisconnected() {
    // Each port fails in its turn while the other would open. Either way there is one error box
    // with the failing port's own text, and neither port may be left open, even if one of them had
    // opened.
    for (bool inputFails : {false, true}) {
      Window win({"A:out"}, {"A:in"});
      (inputFails ? win.midIn.failOpen : win.midOut.failOpen) = true;
      win.Choose(0);
      win.ClickConnect();
      QCOMPARE(win.dialogs.errors.size(), size_t(1));
      QCOMPARE(win.dialogs.errors[0], std::string(inputFails ? "input device busy" : "output device busy"));
      QVERIFY(!win.page().ConnectChk->isChecked());
      QVERIFY(win.page().ConnectChk->isEnabled());
      QVERIFY(win.page().DevCombo->isEnabled());
      QVERIFY(!win.Connected());
      QVERIFY(!win.midOut.IsOpen() && !win.midIn.IsOpen());
    }
  }

  void incomingMessagesFillTheCaptureRow() {
    Window win({"A:out"}, {"A:in"});
    win.Choose(0);
    win.ClickConnect();
    win.midIn.Receive(kChange);  // the capture table has two rows: row 3 lies outside
    // The message is taken from the input's queue although the current row does not exist, and the
    // table does not grow to make room for it.
    QTRY_COMPARE(win.midIn.WaitingCount(), size_t(0));
    QCOMPARE(win.w->model().SyxGrid.RowCount(), 2);

    // Two clicks take the table from two rows to four, so row 3 now exists and is the current one.
    QTest::mouseClick(win.page().AddCmd, Qt::LeftButton);
    QTest::mouseClick(win.page().AddCmd, Qt::LeftButton);
    QCOMPARE(win.page().CurSyxRow, 3);
    QCOMPARE(ToQString(win.w->model().SyxGrid.Cell(DefCol::Nr, 3)), QString("3"));
    win.midIn.Receive(kChange);
    std::vector<uint8_t> later = kChange;
    // Byte 7 is the one that shows up in the Address1 column, so 0x13 there gives "0013". The
    // second message comes straight after the first and must overwrite row 3 instead of moving on
    // to the next row; the value "0005" is the same in both.
    later[7] = 0x13;
    win.midIn.Receive(later);
    QTRY_COMPARE(ToQString(win.w->model().SyxGrid.Cell(DefCol::Address1, 3)), QString("0013"));
    QCOMPARE(ToQString(win.w->model().SyxGrid.Cell(DefCol::Captured, 3)), QString("0005"));
  }

  void authoringCommandsInsertDeleteSaveLoadAndNumber() {
    Window win({"A:out"}, {"A:in"});
    Table& syx = win.w->model().SyxGrid;
    for (int i = 0; i < 4; ++i) QTest::mouseClick(win.page().AddCmd, Qt::LeftButton);
    // The new table has two rows, and four clicks on Add make six.
    QCOMPARE(syx.RowCount(), 6);
    syx.SetCell(DefCol::Name, 3, "three");
    // Select row 3 as the user would; insert there: the data and the selection move down.
    win.page().SyxGridView->setCurrentIndex(win.page().SyxGridView->model()->index(2, 1));
    // The view's model counts rows from 0 and the table counts from 1, so model row 2 is table row
    // 3.
    QCOMPARE(win.page().CurSyxRow, 3);
    // The new row goes in at 3, so "three" and the selection both move to 4. The delete that
    // follows therefore removes the row with "three" in it and not the empty one, and the table is
    // back at six rows.
    QTest::mouseClick(win.page().InsCmd, Qt::LeftButton);
    QCOMPARE(ToQString(syx.Cell(DefCol::Name, 4)), QString("three"));
    QCOMPARE(win.page().CurSyxRow, 4);
    QCOMPARE(ToQString(syx.Cell(DefCol::Nr, 6)), QString("6"));
    QTest::mouseClick(win.page().DelCmd, Qt::LeftButton);
    QCOMPARE(syx.RowCount(), 6);
    QCOMPARE(ToQString(syx.Cell(DefCol::Name, 4)), QString(""));

    // Of the chosen path only the file name counts: the folder "elsewhere" is dropped and the
    // table lands in SyxData.
    win.dialogs.saveAnswers.push_back(win.dir / "elsewhere" / "mine.sdt");
    QTest::mouseClick(win.page().Scmd, Qt::LeftButton);
    const auto saved = win.dir / "SyxData" / "mine.sdt";
    QVERIFY(std::filesystem::exists(saved));
    // The answers are queued before the click, because the click runs the dialogs to their end.
    // Choosing the file that now exists leads to the overwrite question, which is answered with
    // No.
    win.dialogs.saveAnswers.push_back(saved);
    win.dialogs.confirmAnswers.push_back(false);
    QTest::mouseClick(win.page().Scmd, Qt::LeftButton);
    QCOMPARE(win.dialogs.questions.back(), "Do you really want to overwrite " + saved.string() + "?");
    QCOMPARE(win.dialogs.saveRequests.back().title, std::string("Save Capture Table"));

    Table& Datagrid = win.w->model().Datagrid;
    QTest::mouseClick(win.page().NumberCategoriesCmd, Qt::LeftButton);
    QCOMPARE(syx.Cell(DefCol::Add3, 3), Datagrid.Cell(DefCol::Add3, 3));  // a value row of category 1

    // Loading replaces the table whole: its six rows give way to as many as the Datagrid has.
    win.dialogs.openAnswers.push_back(win.dir / "Data" / "Data2.dat");
    QTest::mouseClick(win.page().Lcmd, Qt::LeftButton);
    QCOMPARE(syx.RowCount(), Datagrid.RowCount());
    QCOMPARE(syx.Cell(DefCol::Name, 141), Datagrid.Cell(DefCol::Name, 141));
    QVERIFY(win.dialogs.errors.empty());
  }

  void aFailedRunIsOneErrorBoxAndAGoneDeviceEndsTheConnection_data() {
    QTest::addColumn<bool>("gone");
    QTest::newRow("device still there") << false;
    QTest::newRow("device gone") << true;
  }
  void aFailedRunIsOneErrorBoxAndAGoneDeviceEndsTheConnection() {
    QFETCH(bool, gone);
    Window win({"A:out"}, {"A:in"});
    win.Choose(0);
    win.ClickConnect();
    // The failure is put on the port with no send by the page, so the page finds it only by
    // looking at the port, hence the QTRY_. Its fields are the reason, the number of changes not
    // sent and whether the device is gone; the reason and the number end up in a single box.
    win.midOut.failure = SendFailure{"The driver refused it.", 200, gone};
    QTRY_COMPARE(win.dialogs.errors.size(), size_t(1));
    QCOMPARE(win.dialogs.errors[0], std::string("The driver refused it. 200 parameter changes were not sent."));
    QCOMPARE(win.Connected(), !gone);
    QCOMPARE(win.page().ConnectChk->isChecked(), !gone);
    QCOMPARE(win.page().DevCombo->isEnabled(), gone);
    QCOMPARE(win.midOut.IsOpen(), !gone);
    QCOMPARE(win.midIn.IsOpen(), !gone);
    // Only a connection that is still open reports this second failure, so there are two boxes in
    // that case and one when the device is gone. The wait afterwards would show a box that comes
    // up twice for the same failure. The count of 1 also checks the singular wording.
    win.midOut.failure = SendFailure{"Once more.", 1, false};
    if (!gone) QTRY_COMPARE(win.dialogs.errors.back(), std::string("Once more. 1 parameter change was not sent."));
    QTest::qWait(250);
    QCOMPARE(win.dialogs.errors.size(), size_t(gone ? 1 : 2));
  }

  void thePageSaysHowTheOutputIsPaced() {
    Window win({"A:out"}, {"A:in"});
    win.Choose(0);
    win.ClickConnect();
    QCOMPARE(win.page().MidiPace->text(), kNothingSent);
    // Sending goes through the model's output, past the page, so the page learns of it only by
    // looking at the port later.
    win.w->model().out.SendSysEx(kChange.data(), kChange.size());
    QTRY_COMPARE(win.page().MidiPace->text(), QString("Output: at cable pace: the instrument does not answer"));
    win.midOut.pace = OutputPace::Answers;
    QTRY_COMPARE(win.page().MidiPace->text(), QString("Output: waiting for the instrument's answers"));
    // The next connection has sent nothing yet, whatever the one before did.
    win.ClickConnect();
    win.ClickConnect();
    QCOMPARE(win.page().MidiPace->text(), kNothingSent);
  }

  // The port counts from its creation on; the page shows what this connection did.
  void theCountersStartAtEachConnection_data() {
    QTest::addColumn<int>("device");
    QTest::newRow("the same device again") << 0;
    QTest::newRow("another device") << 1;
  }
  void theCountersStartAtEachConnection() {
    QFETCH(int, device);
    Window win({"A:out", "B:out"}, {"A:in", "B:in"});
    win.Connect(0);
    for (int i = 0; i < 3; ++i) win.w->model().out.SendSysEx(kChange.data(), kChange.size());
    // The three sends above are counted by the recording port itself; the other four counters are
    // set by hand, each to stand for what the port has counted since it was created.
    win.midOut.failed = 2;
    win.midOut.completed = 3;
    win.midOut.loadErrors = 1;
    win.midOut.formatErrors = 4;
    QTRY_COMPARE(win.page().MidiStatus->text(), Counters(0, 3, 2, 3, 1, 4));
    win.ClickConnect();
    // What the connection did stays in sight, with the All Notes Off that ended it.
    QCOMPARE(win.page().MidiStatus->text(), Counters(0, 4, 2, 3, 1, 4));
    win.Connect(device);
    QCOMPARE(win.page().MidiStatus->text(), Counters(0, 0, 0, 0, 0, 0));
    win.w->model().out.SendSysEx(kChange.data(), kChange.size());
    // The port's own total goes on from 3 to 4, and the page must show the difference since this
    // connection began, 4 - 3 = 1. The failures and errors stay where they were, so their
    // differences are 0.
    win.midOut.completed = 4;
    QTRY_COMPARE(win.page().MidiStatus->text(), Counters(0, 1, 0, 1, 0, 0));
  }

  // The page says "Not connected" on one line, however it came to be so.
  void notConnectedIsSaidOnce_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("never connected") << "never";
    QTest::newRow("disconnected") << "unchecked";
    QTest::newRow("the device went and came back") << "gone";
  }
  void notConnectedIsSaidOnce() {
    QFETCH(QString, how);
    Window win({"A:out"}, {"A:in"});
    if (how != "never") win.Connect(0);
    if (how == "unchecked") win.ClickConnect();
    if (how == "gone") {
      // No change is lost here, but the device counts as gone, which is enough to end the
      // connection. Unplugging and plugging back in then takes the status line through the "No
      // MIDI device found" text before the check.
      win.midOut.failure = SendFailure{"The MIDI output device \"A:in\" is gone.", 0, true};
      QTRY_VERIFY(!win.page().ConnectChk->isChecked());
      win.Plug({}, {});
      win.ClickRefresh();
      QCOMPARE(win.page().MidiStatus->text(), kNoDevices);
      win.Plug({"A:out"}, {"A:in"});
      win.watch.Announce();
      QTRY_COMPARE(win.Listed(), QStringList({"A"}));
    }
    QTest::qWait(kNewsSettleMs);
    // Two labels can say it, the status line and the pace line. Exactly one of them may begin with
    // "Not connected", so the other must show something else in each of the three cases.
    const QStringList lines = {win.page().MidiStatus->text(), win.page().MidiPace->text()};
    QCOMPARE(lines.filter(QRegularExpression("^Not connected")).size(), 1);
  }

  void disconnectingDropsWhatIsQueuedAndSaysSoWithoutAnError() {
    Window win({"A:out"}, {"A:in"});
    win.Choose(0);
    win.ClickConnect();
    win.midOut.waiting = 51;
    win.ClickConnect();
    QVERIFY(!win.Connected());
    QVERIFY(win.dialogs.errors.empty());
    QCOMPARE(win.page().MidiPace->text(), QString("Not connected: 51 parameter changes were not sent."));
    // Connecting and disconnecting again with nothing queued gives the plain text: the 51 of the
    // connection before must not be carried over.
    win.ClickConnect();
    win.ClickConnect();
    QCOMPARE(win.page().MidiPace->text(), QString("Not connected."));
  }

  // The page's settings as a hand-edited or damaged file holds them: a value that is not the
  // setting's own gives its default (one dump off, following and reconnecting on, channel 1).
  void aSettingThatIsNotOneOfItsValuesTakesItsDefault_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("oneDump");
    QTest::addColumn<bool>("follow");
    QTest::addColumn<bool>("reconnect");
    QTest::addColumn<int>("channel");
    // Each row damages or sets one key and leaves the others alone, so three of the four expected
    // values are always the defaults: false, true, true and 1.
    QTest::newRow("one dump garbage") << "midi/oneDump" << "garbage" << false << true << true << 1;
    QTest::newRow("one dump yes") << "midi/oneDump" << "yes" << false << true << true << 1;
    QTest::newRow("one dump true") << "midi/oneDump" << "true" << true << true << true << 1;
    QTest::newRow("one dump 1") << "midi/oneDump" << "1" << true << true << true << 1;
    QTest::newRow("follow garbage") << "midi/follow" << "garbage" << false << true << true << 1;
    QTest::newRow("follow 0") << "midi/follow" << "0" << false << false << true << 1;
    // "off" is not one of the accepted words, so it does not switch reconnecting off; the default,
    // on, applies. The row after it shows that "false" does.
    QTest::newRow("reconnect off") << "midi/reconnect" << "off" << false << true << true << 1;
    QTest::newRow("reconnect false") << "midi/reconnect" << "false" << false << true << false << 1;
    // The whole text has to be the number: neither the 5 in front of the "x" nor the 5 behind the
    // plus sign is taken, and both rows give channel 1.
    QTest::newRow("channel 5x") << "midi/channel" << "5x" << false << true << true << 1;
    QTest::newRow("channel +5") << "midi/channel" << "+5" << false << true << true << 1;
    QTest::newRow("channel 5") << "midi/channel" << "5" << false << true << true << 5;
  }
  void aSettingThatIsNotOneOfItsValuesTakesItsDefault() {
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(bool, oneDump);
    QFETCH(bool, follow);
    QFETCH(bool, reconnect);
    QFETCH(int, channel);
    Window win({"A:out"}, {"A:in"});
    // The settings are written while no window exists, and Open makes a new one that reads them at
    // its start. In between, page() must not be called, since it goes through w.
    win.w.reset();
    ProgramSettings().setValue(key, text);
    win.Open();
    QCOMPARE(win.page().OneDumpChk->isChecked(), oneDump);
    // The check box alone is not enough: the model decides how a sound is sent, so it has to be
    // set from the file as well, without a click.
    QCOMPARE(win.w->model().SendAsOneDump, oneDump);
    QCOMPARE(win.page().FollowChk->isChecked(), follow);
    QCOMPARE(win.page().ReconnectChk->isChecked(), reconnect);
    QCOMPARE(win.page().ChannelSpin->value(), channel);
  }

  // Sent as parameter changes or as one dump, "Ready..." waits for the last message.
  void theStatusLineSaysReadyOnlyOnceEveryMessageOfTheLoadHasLeft_data() {
    QTest::addColumn<bool>("oneDump");
    QTest::newRow("parameter changes") << false;
    QTest::newRow("one dump") << true;
  }
  void theStatusLineSaysReadyOnlyOnceEveryMessageOfTheLoadHasLeft() {
    QFETCH(bool, oneDump);
    Window win({"A:out"}, {"A:in"});
    win.Connect(0);
    if (oneDump) QTest::mouseClick(win.page().OneDumpChk, Qt::LeftButton);
    QCOMPARE(win.w->model().SendAsOneDump, oneDump);
    // With hold on, the port records the messages but keeps them as not yet left; held then says
    // how many are still there. That lets the test step through the sending.
    win.midOut.hold = true;
    win.w->initSoundItem()->trigger();
    QVERIFY(win.dialogs.errors.empty());
    const int sent = int(win.midOut.sent.size());
    // As parameter changes there is one message for each value row; as a dump there are fewer. The
    // status line counts messages, so its total differs between the two cases.
    QVERIFY(oneDump ? sent < win.ValueRows() : sent == win.ValueRows());
    QCOMPARE(win.w->StatusText(), QString("Sending 0 of %1...").arg(sent));
    // One message is left, so the line reads one less than the total; with a total of 10 that
    // would be "Sending 9 of 10...".
    win.midOut.held = 1;
    QTRY_COMPARE(win.w->StatusText(), QString("Sending %1 of %2...").arg(sent - 1).arg(sent));
    win.midOut.held = 0;
    QTRY_COMPARE(win.w->StatusText(), QString("Ready..."));
  }

  void theStatusLineSaysReadyOnlyOnceTheLastMessageHasLeft() {
    Window win({"A:out"}, {"A:in"});
    win.Choose(0);
    win.ClickConnect();
    win.midOut.waiting = 300;  // the output still holds what the load handed over
    win.w->initSoundItem()->trigger();
    QVERIFY(win.dialogs.errors.empty());
    const int sent = int(win.midOut.sent.size());
    // The queue's 300 count as still to go and the load's own messages as gone: if the load were
    // 100 messages, the line would read "Sending 100 of 400...".
    QCOMPARE(win.w->StatusText(), QString("Sending %1 of %2...").arg(sent).arg(sent + 300));
    win.midOut.waiting = 0;
    QTRY_COMPARE(win.w->StatusText(), QString("Ready..."));

    win.midOut.waiting = 10;
    win.w->initSoundItem()->trigger();
    QVERIFY(win.w->StatusText().startsWith("Sending "));
    win.midOut.waiting = 0;
    // The queue is empty at the same moment, which on its own would mean "Ready...". The failure
    // has to win, because the ten changes never left.
    win.midOut.failure = SendFailure{"The MIDI output device \"A:in\" is gone.", 10, true};
    QTRY_COMPARE(win.dialogs.errors.size(), size_t(1));
    QCOMPARE(win.w->StatusText(), QString("Sending failed"));
  }

  void closingWhileSendingAsksFirst() {
    Window win({"A:out"}, {"A:in"});
    win.Choose(0);
    win.ClickConnect();
    win.midOut.waiting = 1;
    // The answers are used in order: No for the first close, Yes for the second. A refused close
    // returns false and must leave both the window and the connection as they were.
    win.dialogs.confirmAnswers = {false, true};
    QVERIFY(!win.w->close());
    QCOMPARE(win.dialogs.questions, std::vector<std::string>{"1 parameter change is still being sent. Close anyway?"});
    QVERIFY(win.w->isVisible());
    QVERIFY(win.midOut.IsOpen());
    win.midOut.waiting = 40;
    QVERIFY(win.w->close());
    QCOMPARE(win.dialogs.questions.back(), std::string("40 parameter changes are still being sent. Close anyway?"));
    QVERIFY(!win.midOut.IsOpen() && !win.midIn.IsOpen());
    QVERIFY(win.dialogs.errors.empty());
  }

  // The question's count follows the queue while it is up; once the last has left there is
  // nothing to lose, and the window closes.
  void theCloseQuestionCountsWhileItIsUp_data() {
    QTest::addColumn<bool>("answerNo");
    QTest::newRow("the sending ends") << false;
    QTest::newRow("No") << true;
  }
  void theCloseQuestionCountsWhileItIsUp() {
    QFETCH(bool, answerNo);
    // The real dialogs are used here, because the text of a message box that is up has to change.
    // They are declared before the window, which holds their address, and so outlive it.
    QtDialogs dialogs;
    test::EditorWindow win(test::WindowSetup{.dialogs = &dialogs, .activate = false});
    dialogs.SetParent(win.w.get());
    win.midOut.waiting = 261;
    QStringList seen;
    auto question = [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); };
    // close() does not return while its question is up, so the checks have to run from inside the
    // box's own event loop. The timer is set before the call and fires there; the locals it
    // captures by reference are still alive, since the test is waiting in close().
    QTimer::singleShot(0, [&] {
      QMessageBox* box = question();
      // Without a box the lambda leaves seen empty, and the comparison after close() fails the
      // test.
      if (!box) return;
      seen << box->text();
      win.midOut.waiting = 40;
      QTRY_COMPARE(box->text(), QString("40 parameter changes are still being sent. Close anyway?"));
      seen << box->text();
      // With No the box is answered and the window stays open. Otherwise nobody answers: the queue
      // running empty has to take the box down and let the window close.
      if (answerNo)
        box->button(QMessageBox::No)->click();
      else
        win.midOut.waiting = 0;
    });
    QCOMPARE(win.w->close(), !answerNo);
    QCOMPARE(seen, QStringList({"261 parameter changes are still being sent. Close anyway?",
                                "40 parameter changes are still being sent. Close anyway?"}));
    QCOMPARE(win.midOut.IsOpen(), answerNo);
    QVERIFY(!question());
  }

  // A connection that breaks is noticed without a send, nothing that waited counts as sent, and
  // the device is connected again when it is back under its name, unless the user said not to.
  void aBrokenConnectionIsSaidAndTheDeviceIsConnectedAgainWhenItIsBack_data() {
    QTest::addColumn<bool>("reconnect");
    QTest::newRow("reconnecting") << true;
    QTest::newRow("reconnecting off") << false;
  }
  void aBrokenConnectionIsSaidAndTheDeviceIsConnectedAgainWhenItIsBack() {
    QFETCH(bool, reconnect);
    Window win({"A:out", "B:out"}, {"A:in", "B:in"});
    win.page().ReconnectChk->setChecked(reconnect);
    win.Connect(1);
    win.midOut.waiting = 3;
    // The port is marked as lost with no send to fail on it. The page has to notice this by
    // itself, report the 3 waiting changes as not sent, and show the same sentence in the pace
    // line, the status line and one error box.
    win.midOut.lost = true;
    QTRY_VERIFY(!win.Connected());
    QCOMPARE(win.page().MidiPace->text(), QString("B:in went away; 3 parameter changes were not sent."));
    QCOMPARE(win.w->StatusText(), win.page().MidiPace->text());
    QCOMPARE(win.dialogs.errors, std::vector<std::string>{"B:in went away; 3 parameter changes were not sent."});
    QVERIFY(!win.page().ConnectChk->isChecked());

    win.midOut.lost = false;
    // The device leaves the list and comes back in two separate refreshes, as on a real replug.
    // Reconnecting goes by its name, so the A that stayed must not be taken instead.
    win.Plug({"A:out"}, {"A:in"});  // the list follows it away
    win.watch.Announce();
    QTRY_COMPARE(win.Listed(), QStringList({"A"}));
    win.Plug({"A:out", "B:out"}, {"A:in", "B:in"});  // and back under its name
    win.watch.Announce();
    QTRY_COMPARE(win.Listed(), QStringList({"A", "B"}));
    QTRY_COMPARE(win.Connected(), reconnect);
    // isVisibleTo asks whether the label would show if its page did, so the check holds whichever
    // page is in front.
    QCOMPARE(win.w->editSoundPage()->MayDifferLbl->isVisibleTo(win.w->editSoundPage()), reconnect);
    if (!reconnect) return;
    QCOMPARE(win.page().MidiPace->text(), QString("Reconnected to B."));
    QCOMPARE(win.midOut.Device(), std::string("B:in"));
    // A whole sound sent: the instrument holds what the editor shows again.
    win.w->initSoundItem()->trigger();
    // Sending the whole sound must hide the label that reconnecting brought up.
    QVERIFY(!win.w->editSoundPage()->MayDifferLbl->isVisibleTo(win.w->editSoundPage()));
  }

  void closingTheWindowClosesBothPorts() {
    Window win({"A:out"}, {"A:in"});
    win.Choose(0);
    win.ClickConnect();
    win.w->close();
    // The counts are read before the window object goes out of scope, so they show what close()
    // itself did: each port closed exactly once.
    QCOMPARE(win.midOut.closes, 1);
    QCOMPARE(win.midIn.closes, 1);
    QVERIFY(win.dialogs.errors.empty());
    QVERIFY(win.dialogs.questions.empty());  // nothing was waiting
  }
};

QTEST_MAIN(MidiPageTest)
#include "MidiPageTest.moc"
