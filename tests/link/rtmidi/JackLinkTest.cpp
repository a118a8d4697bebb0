// End to end through a real JACK server: the window with its real RtMidi ports against the
// stand-in's ports in the test's process, which play the instrument.
#include <QtTest>
#include <memory>

#include "EventLoopWatch.h"
#include "JackEditor.h"
#include "MainWindow.h"
#include "ParameterTables.h"
#include "QtText.h"
#include "RecordingSender.h"
#include "RtMidiLink.h"
#include "ScriptedDialogs.h"
#include "SoundFile.h"
#include "SysExBytes.h"
#include "StandInPeer.h"
#include "TempDir.h"

using namespace vexmora;
using Bytes = std::vector<unsigned char>;

namespace {

// The editor without the device watch: the list stays as it was taken at the start.
struct Editor : test::RtMidiEditor {
  QString Pace() { return w->midiPage()->MidiPace->text(); }
  // "Files" > "Init Sound": every value row of the shipped init sound, one message each.
  void LoadInitSound() { w->initSoundItem()->trigger(); }
  // Connected to the peer, with a load under way that has got `arrived` messages there.
  void LoadingInto(test::StandInPeer& peer, size_t arrived) {
    Connect(IndexOf("Triton Peer"));
    LoadInitSound();
    QTRY_VERIFY(peer.Count() >= arrived);
  }
  // Sends `count` parameter changes, value i % 128 for the i-th, each to a parameter of its
  // own, as a load sends each row once: none merges into a change still waiting (a table's rows
  // would repeat within 2000).
  size_t SendBatch(size_t count) {
    for (size_t i = 0; i < count; ++i, ++batchParameter_) {
      const uint32_t address = static_cast<uint32_t>(batchParameter_ / 128 << 8 | batchParameter_ % 128);
      const ParamChangeBytes m = BuildParamChange(address, 0, static_cast<uint32_t>(i % 128), w->model().Channel);
      w->model().out.SendSysEx(m.data(), m.size());
    }
    return count;
  }
  size_t batchParameter_ = 0;
};

Bytes Change(int n) {
  return {0xF0,
          0x42,
          0x30,
          0x50,
          0x41,
          0x03,
          static_cast<unsigned char>(n >> 7 & 0x7F),
          static_cast<unsigned char>(n & 0x7F),
          0,
          0,
          0,
          5,
          0xF7};
}

// What loading the shipped init sound sends, in order.
std::vector<Bytes> InitSoundMessages() {
  test::RecordingSender out;
  ProgramModel model(out);
  LoadProgramTables(model, std::filesystem::path(VEXMORA_DATA_DIR) / "Data");
  auto ignore = [](const std::string&) {};
  SoundTarget target{model, ignore, ignore, ignore};
  ApplySoundLines(ReadSoundLines(std::filesystem::path(VEXMORA_DATA_DIR) / "Data" / "init.vxf"), target);
  return out.messages;
}

const QString kNothingSent = "Output: nothing sent yet";
const QString kAnswersPace = "Output: waiting for the instrument's answers";
const QString kCablePace = "Output: at cable pace: the instrument does not answer";

// What has arrived at the peer is all that arrives.
bool NothingMoreArrives(test::StandInPeer& peer) {
  const size_t arrived = peer.Count();
  QTest::qWait(200);
  return peer.Count() == arrived;
}

}  // namespace

class JackLinkTest : public QObject {
  Q_OBJECT
 private slots:
  void listsThePeerAndConnects() {
    test::StandInPeer peer("Triton Peer");
    Editor e;
    const int index = e.IndexOf("Triton Peer");
    QVERIFY2(index >= 0, "the peer is in the device list");
    for (int i = 0; i < e.combo()->count(); ++i) QVERIFY(!e.combo()->itemText(i).startsWith("Vexmora"));
    e.Connect(index);
    QVERIFY(e.dialogs.errors.empty());
    QVERIFY(e.Connected());
    QVERIFY(e.link.input.IsOpen() && e.link.output.IsOpen());
  }

  void aBatchArrivesCompleteAndInOrder_data() {
    QTest::addColumn<bool>("answers");
    QTest::newRow("silent instrument") << false;
    QTest::newRow("answering instrument") << true;
  }
  void aBatchArrivesCompleteAndInOrder() {
    QFETCH(bool, answers);
    test::StandInPeer peer("Triton Peer", answers);
    Editor e;
    e.Connect(e.IndexOf("Triton Peer"));
    QVERIFY(e.Connected());
    const size_t count = 2000;
    QElapsedTimer handOff;
    handOff.start();
    e.SendBatch(count);
    QVERIFY2(handOff.elapsed() < 1000, "sending returns at once");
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
      QTRY_VERIFY(e.w->midiPage()->MidiStatus->text().contains("Data Load Completed: 2000"));
      QVERIFY(e.w->midiPage()->MidiStatus->text().contains("Waiting to be sent: 0"));
    }
  }

  void anInstrumentThatFallsSilentGetsTheWholeLoadAtCablePace() {
    test::StandInPeer peer("Triton Peer", test::PeerAnswers{true, {}, 50});
    Editor e;
    e.Connect(e.IndexOf("Triton Peer"));
    const std::vector<Bytes> expected = InitSoundMessages();
    QCOMPARE(expected.size(), size_t(367));
    QElapsedTimer load;
    load.start();
    e.LoadInitSound();
    QTRY_COMPARE_WITH_TIMEOUT(peer.Count(), expected.size(), 30000);
    qInfo("367 messages, the first 50 answered, in %lld ms", load.elapsed());
    QVERIFY(peer.Received() == expected);
    // Three waits in vain, then the cable's pace, and the page says so.
    const OutputStats stats = e.link.output.Stats();
    QCOMPARE(stats.answerTimeouts, uint64_t(3));
    QCOMPARE(stats.pace, OutputPace::Cable);
    QCOMPARE(stats.sent, uint64_t(367));
    QTRY_COMPARE(e.Pace(), kCablePace);
    QVERIFY(e.dialogs.errors.empty());
  }

  void reconnectingToASilentDeviceAfterAnAnsweringOneStartsAtCablePace() {
    test::StandInPeer answering("Triton Peer A", true), silent("Triton Peer B");
    Editor e;
    e.Connect(e.IndexOf("Triton Peer A"));
    e.SendBatch(20);
    QTRY_COMPARE(e.link.answers.Completed(), uint64_t(20));
    QTRY_COMPARE(e.Pace(), kAnswersPace);
    e.ClickConnect();
    e.Connect(e.IndexOf("Triton Peer B"));
    QVERIFY(e.Connected());
    QCOMPARE(e.Pace(), kNothingSent);
    e.SendBatch(100);
    QTRY_COMPARE(silent.Count(), size_t(100));
    // Not one wait for an answer: the answers of A belonged to A's connection.
    QCOMPARE(e.link.output.Stats().answerTimeouts, uint64_t(0));
    QCOMPARE(e.Pace(), kCablePace);
  }

  void anInstrumentThatAnswersLateNeverHasTwoMessagesInFlight() {
    test::StandInPeer peer("Triton Peer", test::PeerAnswers{true, std::chrono::milliseconds(20)});
    Editor e;
    e.Connect(e.IndexOf("Triton Peer"));
    QCOMPARE(e.Pace(), kNothingSent);
    e.SendBatch(1);  // until the first answer the editor cannot know that answers come
    QTRY_COMPARE(e.link.answers.Completed(), uint64_t(1));
    QTRY_COMPARE(e.Pace(), kAnswersPace);  // the answer to the one message sent says so
    e.SendBatch(40);
    QTRY_COMPARE_WITH_TIMEOUT(peer.Count(), size_t(41), 10000);
    QTRY_COMPARE(peer.AnsweredAt().size(), size_t(41));
    const auto received = peer.ReceivedAt();
    const auto answered = peer.AnsweredAt();
    // The peer's log: each message arrived after the answer to the one before had left.
    for (size_t i = 1; i < received.size(); ++i)
      QVERIFY2(received[i] > answered[i - 1], qPrintable(QString::number(i)));
    QCOMPARE(e.link.output.Stats().answerTimeouts, uint64_t(0));
    QCOMPARE(e.Pace(), kAnswersPace);
  }

  void aDeviceThatGoesAwayDuringALoadStopsTheRunAndDisconnects() {
    auto peer = std::make_unique<test::StandInPeer>("Triton Peer");
    Editor e;
    e.LoadingInto(*peer, 50);
    peer->Close();  // unplugged
    QTRY_COMPARE_WITH_TIMEOUT(e.dialogs.errors.size(), size_t(1), 20000);
    const OutputStats stats = e.link.output.Stats();
    const QString error = ToQString(e.dialogs.errors[0]);
    QVERIFY2(error.contains("is gone."), qPrintable(error));
    QVERIFY2(error.endsWith(QString::number(367 - stats.sent) + " parameter changes were not sent."),
             qPrintable(error));
    QCOMPARE(stats.sent + stats.failed, uint64_t(367));
    QVERIFY(!e.Connected());
    QVERIFY(!e.w->midiPage()->ConnectChk->isChecked());
    QVERIFY(e.combo()->isEnabled());
    // Nothing of the dropped run goes out later, not even to a device of the same name.
    test::StandInPeer back("Triton Peer");
    QTest::qWait(500);
    QCOMPARE(back.Count(), size_t(0));
    QCOMPARE(e.link.output.Stats().sent, stats.sent);
    QCOMPARE(e.dialogs.errors.size(), size_t(1));
  }

  void uncheckingDuringALoadStopsAtOnce() {
    test::StandInPeer peer("Triton Peer");
    Editor e;
    e.LoadingInto(peer, 20);
    test::EventLoopWatch loop;
    e.ClickConnect();
    QTest::qWait(200);
    QVERIFY2(loop.LongestStall() < 1000, qPrintable(QString::number(loop.LongestStall())));
    QVERIFY(!e.Connected());
    QVERIFY(e.dialogs.errors.empty());
    const OutputStats stats = e.link.output.Stats();
    QVERIFY(stats.sent < 367);
    // The All Notes Off that ended the connection left after what was sent of the load.
    QCOMPARE(e.Pace(), "Not connected: " + QString::number(367 - (stats.sent - 1)) + " parameter changes were not sent.");
    QVERIFY(NothingMoreArrives(peer));
  }

  void closingDuringALoadAsksFirst() {
    test::StandInPeer peer("Triton Peer");
    Editor e;
    e.LoadingInto(peer, 20);
    test::EventLoopWatch loop;
    e.dialogs.confirmAnswers = {false};
    QVERIFY(!e.w->close());  // "No": the window stays and goes on sending
    QCOMPARE(e.dialogs.questions.size(), size_t(1));
    QVERIFY2(QRegularExpression("^[0-9]+ parameter changes are still being sent. Close anyway\\?$")
                 .match(ToQString(e.dialogs.questions[0]))
                 .hasMatch(),
             e.dialogs.questions[0].c_str());
    QVERIFY(e.w->isVisible() && e.Connected());
    const size_t before = peer.Count();
    QTRY_VERIFY(peer.Count() > before);

    e.dialogs.confirmAnswers = {true};
    QVERIFY(e.w->close());  // "Yes": closed at once, the rest dropped
    QTest::qWait(200);
    QVERIFY2(loop.LongestStall() < 1000, qPrintable(QString::number(loop.LongestStall())));
    QVERIFY(!e.w->isVisible());
    QCOMPARE(e.dialogs.questions.size(), size_t(2));
    QVERIFY(e.dialogs.errors.empty());
    QVERIFY(peer.Count() < 367);
    QVERIFY(NothingMoreArrives(peer));
  }

  void incomingSystemExclusiveIsCapturedInOrderAndNotesAreNot() {
    test::StandInPeer peer("Triton Peer");
    Editor e;
    e.Connect(e.IndexOf("Triton Peer"));
    for (int i = 0; i < 3; ++i) QTest::mouseClick(e.w->midiPage()->AddCmd, Qt::LeftButton);
    QCOMPARE(e.w->midiPage()->CurSyxRow, 4);
    peer.Send({0x90, 60, 100});
    peer.Send(Change(0x12));
    peer.Send({0x80, 60, 0});
    peer.Send(Change(0x345));
    QTRY_COMPARE(ToQString(e.w->model().SyxGrid.Cell(DefCol::Address1, 4)), QString("0645"));
    QCOMPARE(ToQString(e.w->model().SyxGrid.Cell(DefCol::Captured, 4)), QString("0005"));
  }

  void theInstrumentsAnswersLeaveACapturedAddressAlone() {
    test::StandInPeer peer("Triton Peer", true);
    Editor e;
    e.Connect(e.IndexOf("Triton Peer"));
    for (int i = 0; i < 2; ++i) QTest::mouseClick(e.w->midiPage()->AddCmd, Qt::LeftButton);
    QCOMPARE(e.w->midiPage()->CurSyxRow, 3);
    peer.Send(Change(0x345));  // moved on the instrument: captured
    QTRY_COMPARE(ToQString(e.w->model().SyxGrid.Cell(DefCol::Address1, 3)), QString("0645"));
    e.SendBatch(20);  // tried from the editor: the instrument answers each
    QTRY_COMPARE(e.link.answers.Completed(), uint64_t(20));
    QTRY_VERIFY(e.w->midiPage()->MidiStatus->text().contains("Data Load Completed: 20"));
    QCOMPARE(ToQString(e.w->model().SyxGrid.Cell(DefCol::Address1, 3)), QString("0645"));
    QCOMPARE(ToQString(e.w->model().SyxGrid.Cell(DefCol::Address2, 3)), QString("0000"));
    QCOMPARE(ToQString(e.w->model().SyxGrid.Cell(DefCol::Captured, 3)), QString("0005"));
  }

  void theInputKeepsOrderAndDropsShortMessages() {
    test::StandInPeer peer("Triton Peer");
    RtMidiLink link("Vexmora Probe", RtMidiJack::Take);
    link.input.SetDevice(peer.OutPortName());
    QVERIFY(link.input.Open());
    link.input.Start();
    std::vector<Bytes> messages;
    for (int i = 0; i < 300; ++i) {
      messages.push_back({0x90, 60, 100});
      messages.push_back(Change(i));
    }
    peer.SendMany(messages);
    QTRY_COMPARE(link.input.WaitingCount(), size_t(300));
    for (int i = 0; i < 300; ++i) {
      MidiEvent event = link.input.TakeEvent();
      QCOMPARE(event.status, uint8_t(0xF0));
      QCOMPARE(event.bytes, Change(i));
    }
  }

  void aFloodLeavesTheQueueCappedAndTheProgramRunning() {
    test::StandInPeer peer("Triton Peer");
    Editor e;
    e.Connect(e.IndexOf("Triton Peer"));
    std::vector<Bytes> flood;
    for (int i = 0; i < 5000; ++i) flood.push_back(Change(i));
    // The window does not drain while the flood arrives: nothing here returns to the event loop.
    peer.SendMany(flood);
    QTest::qSleep(300);
    QCOMPARE(e.link.input.WaitingCount(), size_t(1024));
    QVERIFY(e.link.input.Overflowed() >= 5000 - 1024 - 50);
    QTRY_COMPARE(e.link.input.WaitingCount(), size_t(0));
    QVERIFY(e.w->isVisible());
  }

  void aDeviceThatIsGoneGivesTheErrorAndNoConnectedState() {
    auto peer = std::make_unique<test::StandInPeer>("Triton Peer");
    Editor e;
    const int index = e.IndexOf("Triton Peer");
    e.combo()->setCurrentIndex(index);
    emit e.combo()->activated(index);
    peer.reset();  // the device disappears between choosing and connecting
    QTest::mouseClick(e.w->midiPage()->ConnectChk, Qt::LeftButton);
    QCOMPARE(e.dialogs.errors.size(), size_t(1));
    // The input, opened first, names the device, which is looked up when it opens and is gone.
    QCOMPARE(e.dialogs.errors[0], std::string("The MIDI input device \"Triton Peer:MIDI Out\" is not available."));
    QVERIFY(!e.Connected());
    QVERIFY(!e.w->midiPage()->ConnectChk->isChecked());
    QVERIFY(e.combo()->isEnabled());
  }

  void disconnectAndReconnectToAnotherDevice() {
    test::StandInPeer first("Triton Peer A"), second("Triton Peer B");
    Editor e;
    e.Connect(e.IndexOf("Triton Peer A"));
    QVERIFY(e.Connected());
    e.SendBatch(3);
    QTRY_COMPARE(first.Count(), size_t(3));
    QTest::mouseClick(e.w->midiPage()->ConnectChk, Qt::LeftButton);
    QVERIFY(!e.Connected());
    QTRY_COMPARE(first.Count(), size_t(4));  // and the All Notes Off of the disconnect
    e.Connect(e.IndexOf("Triton Peer B"));
    QVERIFY(e.Connected());
    e.SendBatch(5);
    QTRY_COMPARE(second.Count(), size_t(5));
    QCOMPARE(first.Count(), size_t(4));
    QVERIFY(e.dialogs.errors.empty());
  }
};

QTEST_MAIN(JackLinkTest)
#include "JackLinkTest.moc"
