// Finding the instrument through the test run's JACK server, with the inquiry of the program's
// JACK link: stand-ins (`vexmora-cli instrument`) answer the device inquiry, a peer that never
// answers is not marked, and the window's event loop goes on all the while. Each inquiry asks
// the silent peer once: what it heard counts the inquiries.
#include <QtTest>
#include <atomic>
#include <memory>

#include "EventLoopWatch.h"
#include "JackEditor.h"
#include "StandInPeer.h"
#include "StandInProcess.h"

using namespace vexmora;

namespace {

// A loaded test machine may keep a stand-in from answering for longer than the program's reply
// wait: here the inquiry waits long, so that one that blocked the window would stall it for
// seconds.
constexpr std::chrono::milliseconds kReplyWait{2000};
constexpr int kFound = 20000;  // how long the test waits for the inquiry's outcome, in ms
constexpr int kStallLimit = 1000;

QString EntryText(test::JackEditor& e, const std::string& client) {
  const int index = e.IndexOf(QString::fromStdString(client));
  return index < 0 ? QString() : e.combo()->itemText(index);
}

}  // namespace

class JackFindInstrumentTest : public QObject {
  Q_OBJECT
 private slots:
  void twoStandInsAreMarkedWithTheirChannelsAndASilentPeerIsNot() {
    test::StandInProcess a({"--channel", "2"});
    test::StandInProcess b({"--channel", "16", "--version", "2.10"});
    QVERIFY2(a.Ready() && b.Ready(), qPrintable(QString::fromStdString(a.Process().Errors() + b.Process().Errors())));
    test::StandInPeer silent("Silent Peer");
    test::EventLoopWatch loop;
    test::JackEditor e(false, test::OwnInquiry{}, kReplyWait);
    loop.Reset();
    auto& page = *e.w->midiPage();

    // The list is there at once, the inquiry still under way.
    QVERIFY(e.IndexOf("Silent Peer") >= 0);
    QCOMPARE(page.FindStatus->text(), QString("Looking for the instrument..."));
    QTRY_COMPARE_WITH_TIMEOUT(page.FindStatus->text(), QString("Found 2 Tritons."), kFound);
    QVERIFY2(loop.LongestStall() < kStallLimit, qPrintable(QString::number(loop.LongestStall())));

    QVERIFY(EntryText(e, a.Client()).endsWith("Triton (channel 2, version 1.05)"));
    QVERIFY(EntryText(e, b.Client()).endsWith("Triton (channel 16, version 2.10)"));
    QVERIFY(!EntryText(e, "Silent Peer").contains("Triton ("));
    QCOMPARE(e.combo()->currentIndex(), -1);
    // Both stand-ins heard the inquiry once, the silent peer too.
    QCOMPARE(a.ReceivedCount(), size_t{1});
    QCOMPARE(silent.Count(), size_t{1});

    // "Refresh" lists the devices and asks them again, and the window goes on meanwhile.
    loop.Reset();
    QTest::mouseClick(page.RefreshCmd, Qt::LeftButton);
    QCOMPARE(page.FindStatus->text(), QString("Looking for the instrument..."));
    QTRY_COMPARE_WITH_TIMEOUT(page.FindStatus->text(), QString("Found 2 Tritons."), kFound);
    QVERIFY2(loop.LongestStall() < kStallLimit, qPrintable(QString::number(loop.LongestStall())));
    QVERIFY(EntryText(e, b.Client()).endsWith("Triton (channel 16, version 2.10)"));
    QCOMPARE(silent.Count(), size_t{2});
  }

  void theOnlyStandInIsChosenAndSpokenToOnItsChannel() {
    test::StandInProcess standIn({"--channel", "3"});
    QVERIFY2(standIn.Ready(), qPrintable(QString::fromStdString(standIn.Process().Errors())));
    test::StandInPeer silent("Silent Peer");
    test::JackEditor e(true, test::OwnInquiry{}, kReplyWait);
    auto& page = *e.w->midiPage();

    QTRY_COMPARE_WITH_TIMEOUT(e.combo()->currentIndex(), e.IndexOf(QString::fromStdString(standIn.Client())), kFound);
    QVERIFY(page.ConnectChk->isEnabled());
    QCOMPARE(page.ChannelSpin->value(), 3);
    // The inquiry's own ports come and go in the device watch's sight: no news of devices,
    // so no second inquiry follows.
    QTest::qWait(1000);
    QCOMPARE(silent.Count(), size_t{1});

    e.ClickConnect();
    QVERIFY(e.Connected());
    QVERIFY(SendValue(e.w->model(), 3, 1));
    QVERIFY(
        standIn.Process().WaitForLineStarting("<- F0 42 32 50 41 03 01 4C 00 00 00 01 F7", std::chrono::seconds(5), 0));
    QTRY_VERIFY_WITH_TIMEOUT(page.MidiStatus->text().contains("Data Load Completed: 1"), kFound);
  }
};

QTEST_MAIN(JackFindInstrumentTest)
#include "JackFindInstrumentTest.moc"
