// The device list follows JACK end to end: the window with its real ports and the program's
// device watch, on the test run's server, against peers that come and go.
#include <QtTest>
#include <memory>

#include "JackEditor.h"
#include "ParamChange.h"
#include "StandInPeer.h"
#include "ValueCodes.h"

using namespace vexmora;

namespace {

// A refresh comes a moment after JACK's news; this is room for a loaded machine.
constexpr int kFollowMs = 5000;

// The editor as main.cpp builds it, its device watch with it.
struct Editor : test::RtMidiEditor {
  Editor() : test::RtMidiEditor(true) {}
  void SendOneChange() {
    model.LastValueCode = EncodeScalar(5);
    SendParamChange(model.Datagrid, 4, model.LastValueCode, model.Channel, model.out);
  }
};

}  // namespace

class JackDeviceListTest : public QObject {
  Q_OBJECT
 private slots:
  void aPeerAppearsWithoutAClickAndGoesWhenItCloses() {
    Editor e;
    QVERIFY(e.systemWatch->WatchesJack());
    QCOMPARE(e.IndexOf("Plugged Peer"), -1);
    auto peer = std::make_unique<test::StandInPeer>("Plugged Peer");
    QTRY_VERIFY_WITH_TIMEOUT(e.IndexOf("Plugged Peer") >= 0, kFollowMs);
    QCOMPARE(e.combo()->currentIndex(), -1);
    peer->Close();  // unplugged
    QTRY_COMPARE_WITH_TIMEOUT(e.IndexOf("Plugged Peer"), -1, kFollowMs);
    QVERIFY(e.dialogs.errors.empty());
  }

  void theChosenDeviceKeepsItsNameWhileOthersComeAndGoBeforeIt() {
    auto early = std::make_unique<test::StandInPeer>("Early Peer");
    test::StandInPeer chosen("Chosen Peer");
    Editor e;
    const int at = e.IndexOf("Chosen Peer");
    QVERIFY(e.IndexOf("Early Peer") >= 0 && at > e.IndexOf("Early Peer"));
    e.Choose(at);

    early->Close();
    QTRY_COMPARE_WITH_TIMEOUT(e.IndexOf("Early Peer"), -1, kFollowMs);
    QCOMPARE(e.combo()->currentIndex(), e.IndexOf("Chosen Peer"));
    QVERIFY(e.combo()->currentIndex() < at);

    // JACK gives the new peer the port numbers the early one left: it is listed first.
    test::StandInPeer later("Later Peer");
    QTRY_VERIFY_WITH_TIMEOUT(e.IndexOf("Later Peer") >= 0, kFollowMs);
    QVERIFY2(e.IndexOf("Later Peer") < e.IndexOf("Chosen Peer"), "the new peer is listed before the chosen one");
    QCOMPARE(e.combo()->currentIndex(), e.IndexOf("Chosen Peer"));
    QVERIFY(e.w->midiPage()->ConnectChk->isEnabled());

    // Connecting reaches the chosen device, not the one at its old place.
    e.ClickConnect();
    QVERIFY(e.Connected());
    e.SendOneChange();
    QTRY_COMPARE(chosen.Count(), size_t(1));
    QCOMPARE(later.Count(), size_t(0));
    QVERIFY(e.dialogs.errors.empty());
  }
};

QTEST_MAIN(JackDeviceListTest)
#include "JackDeviceListTest.moc"
