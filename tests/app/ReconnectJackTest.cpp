// A device that restarts, through the test run's JACK server: the stand-in's ports go while the
// editor is idle and while it loads a sound, and come back under the same name. The editor
// notices at once, counts nothing as sent that reached no port, and connects again by itself.
#include <QtTest>

#include "JackEditor.h"
#include "QtText.h"
#include "StandInPeer.h"

using namespace vexmora;

namespace {

constexpr int kWaitMs = 10000;
const char* kPeer = "Restarting Triton";

}  // namespace

class ReconnectJackTest : public QObject {
  Q_OBJECT
 private slots:
  void theStandInRestartedIsNoticedAndConnectedAgain_data() {
    QTest::addColumn<bool>("loading");
    QTest::newRow("idle") << false;
    QTest::newRow("during a load") << true;
  }
  void theStandInRestartedIsNoticedAndConnectedAgain() {
    QFETCH(bool, loading);
    auto peer = std::make_unique<test::StandInPeer>(kPeer, true);
    test::JackEditor e(true);
    QTRY_VERIFY_WITH_TIMEOUT(e.IndexOf(kPeer) >= 0, kWaitMs);
    e.Connect(e.IndexOf(kPeer));
    QVERIFY(e.Connected());
    auto& page = *e.w->midiPage();
    if (loading) {
      e.w->initSoundItem()->trigger();
      QTRY_VERIFY_WITH_TIMEOUT(peer->Count() >= 20, kWaitMs);
    }
    peer->Close();  // unplugged
    // What it heard until its ports went: counted before, a message could arrive in between.
    const size_t heard = peer->Count();
    peer.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!e.Connected(), kWaitMs);
    QVERIFY2(page.MidiPace->text().startsWith(QString(kPeer) + ":MIDI"), qPrintable(page.MidiPace->text()));
    QVERIFY(page.MidiPace->text().contains(" went away; "));
    // One message at a time waits for its answer: at most the one on its way when the port went
    // was counted and not heard.
    const uint64_t sent = e.link.output.Stats().sent;
    QVERIFY2(sent <= heard + 1, qPrintable(QStringLiteral("%1 sent, %2 heard").arg(sent).arg(heard)));
    if (loading) QVERIFY(!page.MidiPace->text().contains(" 0 parameter changes"));
    QCOMPARE(e.dialogs.errors, std::vector<std::string>{FromQString(page.MidiPace->text())});

    peer = std::make_unique<test::StandInPeer>(kPeer, true);  // back under the same name
    QTRY_VERIFY_WITH_TIMEOUT(e.Connected(), kWaitMs);
    QCOMPARE(page.MidiPace->text(), QString("Reconnected to %1.").arg(kPeer));
    QVERIFY(e.w->editSoundPage()->MayDifferLbl->isVisibleTo(e.w->editSoundPage()));
    // The new device hears the next change, and only what reached a port was counted.
    QVERIFY(SendValue(e.w->model(), 3, 1));
    QTRY_VERIFY2_WITH_TIMEOUT(peer->Count() == 1,
                              qPrintable(QStringLiteral("heard %1; sent %2, answer timeouts %3; %4")
                                             .arg(peer->Count())
                                             .arg(e.link.output.Stats().sent)
                                             .arg(e.link.output.Stats().answerTimeouts)
                                             .arg(page.MidiStatus->text())),
                              kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(page.MidiStatus->text().contains("Sent: 1 "), kWaitMs);
  }
};

QTEST_MAIN(ReconnectJackTest)
#include "ReconnectJackTest.moc"
