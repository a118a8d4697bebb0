// End to end through a real JACK server: the window with its real RtMidi ports against a
// peer client that plays the instrument.
#include <QtTest>
#include <memory>

#include "ParamChange.h"
#include "ParameterTables.h"
#include "QtText.h"
#include "RtMidiLink.h"
#include "ScriptedDialogs.h"
#include "TF1.h"
#include "TempDir.h"
#include "TritonPeer.h"
#include "ValueCodes.h"

using namespace vexmora;
using Bytes = std::vector<unsigned char>;

namespace {

// The editor as the program starts it, on a copy of the shipped data.
struct Editor {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  RtMidiLink link;
  // Declared last so that it is destroyed first: the window is built on the dialogs, the ports and
  // the folder above, which must outlive it.
  std::unique_ptr<TF1> w;

  Editor() {
    std::filesystem::copy(VEXMORA_DATA_DIR, dir.path(), std::filesystem::copy_options::recursive);
    w = std::make_unique<TF1>(dir.path(), dialogs, [](const std::filesystem::path&) {}, nullptr, link.input,
                              link.output);
    w->show();
  }
  QComboBox* combo() { return w->TabSheet10->DevCombo; }
  // Returns the first entry that begins with the peer's name, or -1. Only the prefix is compared,
  // so text after the name in an entry does not matter.
  int IndexOf(const QString& peer) {
    for (int i = 0; i < combo()->count(); ++i)
      if (combo()->itemText(i).startsWith(peer)) return i;
    return -1;
  }
  // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the user,
  // so it is emitted by hand. The click toggles the box: calling this while connected would
  // disconnect.
  void Connect(int index) {
    combo()->setCurrentIndex(index);
    emit combo()->activated(index);
    QTest::mouseClick(w->TabSheet10->ConnectChk, Qt::LeftButton);
  }
  bool Connected() { return w->TabSheet10->ConnectChk->isChecked() && w->TabSheet1->isEnabled(); }
  // Sends the value v of every value row in turn, the way the batch commands do.
  size_t SendBatch(size_t count) {
    size_t sent = 0;
    // Walks rows 1 to ParameterCount and starts over: with 10 rows, 10 % 10 + 1 is 1 again. Group
    // rows do not count as sent, so the table needs at least one value row for the loop to end.
    for (int r = 1; sent < count; r = r % ParameterCount(w->Datagrid) + 1) {
      if (IsGroupRow(w->Datagrid, r)) continue;
      // Values run from 0 to 127 and repeat, so each fits the low value byte of its message, byte
      // 11, where the receiving side can check the order.
      w->LastValueCode = EncodeOption(static_cast<int32_t>(sent % 128));
      SendParamChange(w->Datagrid, r, w->LastValueCode, w->MidOut);
      ++sent;
    }
    return sent;
  }
};

// Builds a parameter change with n as its first address, seven bits to a byte, and the value 5.
// Change(0x345) carries 06 45, since 0x345 is 6 * 128 + 0x45.
Bytes Change(int n) {
  return {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, static_cast<unsigned char>(n >> 7 & 0x7F),
          static_cast<unsigned char>(n & 0x7F), 0, 0, 0, 5, 0xF7};
}

}  // namespace

// Where a test uses both, the peer is declared before the Editor: the device list is searched
// right after the window is built, and a peer started later might not be in it.
class JackLinkTest : public QObject {
  Q_OBJECT
 private slots:
  void listsThePeerAndConnects() {
    test::TritonPeer peer("Triton Peer");
    Editor e;
    const int index = e.IndexOf("Triton Peer");
    QVERIFY2(index >= 0, "the peer is in the device list");
    for (int i = 0; i < e.combo()->count(); ++i) QVERIFY(!e.combo()->itemText(i).startsWith("Vexmora"));
    e.Connect(index);
    QVERIFY(e.dialogs.errors.empty());
    QVERIFY(e.Connected());
    QVERIFY(e.link.input.IsOpen() && e.link.output.IsOpen());
  }

  // Qt Test pairs this with the slot of the same name without _data and runs that slot once for
  // each row here.
  void aBatchArrivesCompleteAndInOrder_data() {
    QTest::addColumn<bool>("answers");
    QTest::newRow("silent instrument") << false;
    QTest::newRow("answering instrument") << true;
  }
  void aBatchArrivesCompleteAndInOrder() {
    QFETCH(bool, answers);
    test::TritonPeer peer("Triton Peer", answers);
    Editor e;
    e.Connect(e.IndexOf("Triton Peer"));
    QVERIFY(e.Connected());
    const size_t count = 2000;
    QElapsedTimer handOff;
    handOff.start();
    e.SendBatch(count);
    QVERIFY2(handOff.elapsed() < 1000, "sending returns at once");
    // At 320 microseconds a byte, 13 bytes take 4.16 ms and 2000 messages about 8.3 seconds, so
    // the batch is still leaving long after SendBatch returns. The limit of 30 seconds leaves room
    // for that.
    QTRY_COMPARE_WITH_TIMEOUT(peer.Count(), count, 30000);
    // Same order as sent: the rows cycle through the value rows, the values count up.
    const std::vector<Bytes> got = peer.Received();
    for (size_t i = 0; i < count; ++i) {
      QCOMPARE(got[i].size(), size_t(13));
      QCOMPARE(int(got[i][11]), int(i % 128));
    }
    const OutputStats stats = e.link.output.Stats();
    QCOMPARE(stats.sent, uint64_t(count));
    QCOMPARE(stats.failed, uint64_t(0));
    if (answers) {
      QTRY_COMPARE(e.link.answers.Completed(), uint64_t(count));
      // The MIDI page shows what the output did and what the instrument answered.
      QTRY_VERIFY(e.w->TabSheet10->MidiStatus->text().contains("Data Load Completed: 2000"));
      QVERIFY(e.w->TabSheet10->MidiStatus->text().contains("Waiting to be sent: 0"));
    }
  }

  void incomingSystemExclusiveIsCapturedInOrderAndNotesAreNot() {
    test::TritonPeer peer("Triton Peer");
    Editor e;
    e.Connect(e.IndexOf("Triton Peer"));
    for (int i = 0; i < 3; ++i) QTest::mouseClick(e.w->TabSheet10->AddCmd, Qt::LeftButton);
    // The row starts at 1 and each click moves it on by one; captured changes go to this row.
    QCOMPARE(e.w->CurSyxRow, 4);
    peer.Send({0x90, 60, 100});
    peer.Send(Change(0x12));
    peer.Send({0x80, 60, 0});
    peer.Send(Change(0x345));
    // Both changes land in row 4 and the later one wins: 00 12 is replaced by 06 45.
    QTRY_COMPARE(ToQString(e.w->SyxGrid.Cell(DefCol::Address1, 4)), QString("0645"));
    QCOMPARE(ToQString(e.w->SyxGrid.Cell(DefCol::Captured, 4)), QString("0005"));
  }

  void theInstrumentsAnswersLeaveACapturedAddressAlone() {
    test::TritonPeer peer("Triton Peer", true);
    Editor e;
    e.Connect(e.IndexOf("Triton Peer"));
    for (int i = 0; i < 2; ++i) QTest::mouseClick(e.w->TabSheet10->AddCmd, Qt::LeftButton);
    QCOMPARE(e.w->CurSyxRow, 3);
    peer.Send(Change(0x345));  // moved on the instrument: captured
    QTRY_COMPARE(ToQString(e.w->SyxGrid.Cell(DefCol::Address1, 3)), QString("0645"));
    e.SendBatch(20);  // tried from the editor: the instrument answers each
    // Wait for the answers before looking at the cells: checked sooner, the row could look
    // untouched merely because no answer had come in yet.
    QTRY_COMPARE(e.link.answers.Completed(), uint64_t(20));
    QTRY_VERIFY(e.w->TabSheet10->MidiStatus->text().contains("Data Load Completed: 20"));
    QCOMPARE(ToQString(e.w->SyxGrid.Cell(DefCol::Address1, 3)), QString("0645"));
    QCOMPARE(ToQString(e.w->SyxGrid.Cell(DefCol::Address2, 3)), QString("0000"));
    QCOMPARE(ToQString(e.w->SyxGrid.Cell(DefCol::Captured, 3)), QString("0005"));
  }

  void theInputKeepsOrderAndDropsShortMessages() {
    test::TritonPeer peer("Triton Peer");
    // A bare link without a window, so nothing empties the input queue while the test counts it.
    RtMidiLink link("Vexmora Probe");
    link.input.SetDeviceID(0);
    QVERIFY(link.input.Open());
    link.input.Start();
    std::vector<Bytes> messages;
    for (int i = 0; i < 300; ++i) {
      messages.push_back({0x90, 60, 100});
      messages.push_back(Change(i));
    }
    peer.SendMany(messages);
    // 600 messages go out, and the 300 three-byte notes never reach the queue.
    QTRY_COMPARE(link.input.WaitingCount(), size_t(300));
    for (int i = 0; i < 300; ++i) {
      MidiEvent event = link.input.TakeEvent();
      QCOMPARE(event.status, uint8_t(0xF0));
      QCOMPARE(event.bytes, Change(i));
    }
  }

  void aFloodLeavesTheQueueCappedAndTheProgramRunning() {
    test::TritonPeer peer("Triton Peer");
    Editor e;
    e.Connect(e.IndexOf("Triton Peer"));
    std::vector<Bytes> flood;
    for (int i = 0; i < 5000; ++i) flood.push_back(Change(i));
    // The window does not drain while the flood arrives: nothing here returns to the event loop.
    peer.SendMany(flood);
    // qSleep blocks without running the event loop. The QTRY_COMPARE below does run it, which lets
    // the window drain the queue.
    QTest::qSleep(300);
    QCOMPARE(e.link.input.WaitingCount(), size_t(1024));
    // 5000 - 1024 is 3976 messages over the cap; the check accepts any count from 3926 up.
    QVERIFY(e.link.input.Overflowed() >= 5000 - 1024 - 50);
    QTRY_COMPARE(e.link.input.WaitingCount(), size_t(0));
    QVERIFY(e.w->isVisible());
  }

  void aDeviceThatIsGoneGivesTheErrorAndNoConnectedState() {
    auto peer = std::make_unique<test::TritonPeer>("Triton Peer");
    Editor e;
    const int index = e.IndexOf("Triton Peer");
    e.combo()->setCurrentIndex(index);
    emit e.combo()->activated(index);
    peer.reset();  // the device disappears between choosing and connecting
    QTest::mouseClick(e.w->TabSheet10->ConnectChk, Qt::LeftButton);
    QCOMPARE(e.dialogs.errors.size(), size_t(1));
    // The output list is read again when connecting, and the device is no longer in it.
    QCOMPARE(e.dialogs.errors[0], std::string("Invalid device ID"));
    QVERIFY(!e.Connected());
    QVERIFY(!e.w->TabSheet10->ConnectChk->isChecked());
    QVERIFY(e.combo()->isEnabled());
  }

  void disconnectAndReconnectToAnotherDevice() {
    test::TritonPeer first("Triton Peer A"), second("Triton Peer B");
    Editor e;
    e.Connect(e.IndexOf("Triton Peer A"));
    QVERIFY(e.Connected());
    e.SendBatch(3);
    // Wait until the first batch has arrived, so that disconnecting cannot cut it short.
    QTRY_COMPARE(first.Count(), size_t(3));
    QTest::mouseClick(e.w->TabSheet10->ConnectChk, Qt::LeftButton);
    QVERIFY(!e.Connected());
    e.Connect(e.IndexOf("Triton Peer B"));
    QVERIFY(e.Connected());
    e.SendBatch(5);
    QTRY_COMPARE(second.Count(), size_t(5));
    QCOMPARE(first.Count(), size_t(3));
    QVERIFY(e.dialogs.errors.empty());
  }
};

QTEST_MAIN(JackLinkTest)
#include "JackLinkTest.moc"
