// The window among devices of real shapes, through the test run's JACK server: a software synth
// with one input, a client of two inputs and a controller with an output only, all there before
// the stand-in. The inquiry finds the stand-in and chooses it, and the window's messages, the
// answers and Get Sound all reach it on its own ports.
#include <QtTest>

#include "JackEditor.h"
#include "OneWayClient.h"
#include "StandInProcess.h"

using namespace vexmora;
using namespace std::chrono_literals;

namespace {

constexpr int kWaitMs = 20000;

}  // namespace

class OneWayDevicesJackTest : public QObject {
  Q_OBJECT
 private slots:
  void theWindowReachesTheInstrumentPastClientsWithPortsInOneDirection() {
    test::OneWayClient synth("midisine", {"midi_in"});
    test::OneWayClient twoInputs("Two Inputs", {"in_1", "in_2"});
    test::OneWayClient keys("Keys", {}, {"midi_out"});
    test::StandInProcess standIn;
    QVERIFY2(standIn.Ready(), standIn.Process().Errors().c_str());
    const QString client = QString::fromStdString(standIn.Client());

    test::JackEditor e(true, test::OwnInquiry{});
    auto& page = *e.w->midiPage();
    QTRY_COMPARE_WITH_TIMEOUT(page.FindStatus->text(), QString("Found a Triton on \"%1\".").arg(client), kWaitMs);
    QCOMPARE(e.combo()->currentIndex(), e.IndexOf(client));
    QVERIFY(e.combo()->currentText().endsWith("Triton (channel 1, version 1.05)"));
    // Each one-way client is an entry of its own, with "(none)" on its missing side.
    for (const char* other : {"midisine", "Two Inputs (in_1)", "Two Inputs (in_2)", "Keys"})
      QVERIFY2(e.IndexOf(other) >= 0, other);
    QCOMPARE(page.InCombo->currentText(), client + ":MIDI Out");
    QCOMPARE(page.OutCombo->currentText(), client + ":MIDI In");
    // The inquiry alone reached the stand-in, not its neighbours' ports in its place.
    QVERIFY(standIn.WaitForReceived(1, 20s));

    e.ClickConnect();
    QVERIFY(e.Connected());
    QVERIFY(SendValue(e.w->model(), 3, 1));
    QVERIFY(standIn.Process().WaitForLineStarting("<- F0 42 30 50 41 03 01 4C 00 00 00 01 F7", 20s, 0));
    QTRY_VERIFY_WITH_TIMEOUT(page.MidiStatus->text().contains("Data Load Completed: 1"), kWaitMs);

    e.w->getSoundItem()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(e.w->StatusText(), QString("Sound from the instrument"), kWaitMs);
    QVERIFY(e.dialogs.errors.empty());
    QCOMPARE(standIn.ReceivedCount(), size_t(3));  // the inquiry, the change and the request
  }
};

QTEST_MAIN(OneWayDevicesJackTest)
#include "OneWayDevicesJackTest.moc"
