// Faults of the MIDI system end to end, on the program's link: the JACK server stops while the
// editor is connected and sending, and comes back; the link's own client finds it again. This
// test runs a JACK server of its own, since it stops it.
#include <QtTest>
#include <cstdlib>
#include <memory>

#include "JackEditor.h"
#include "ParamChange.h"
#include "ParameterTables.h"
#include "RunCommand.h"
#include "StandInPeer.h"
#include "ValueCodes.h"

using namespace vexmora;

namespace {

// Named after the build folder, not the run: a server that had to be killed leaves its entry
// in JACK's registry of servers, which has room for eight, and only a server of the same name
// takes such an entry back.
const std::string kServer = VEXMORA_JACK_FAULT_SERVER;

bool Server(const char* action) {
  // The window's sound browser moves the current folder into a temporary one that is gone
  // by now; the server starts from a folder that exists.
  std::filesystem::current_path(VEXMORA_JACK_DIR_PARENT);
  const test::CommandResult result =
      test::RunCommand(std::string(VEXMORA_JACK_SCRIPT) + " " + action + " " + kServer + " " + VEXMORA_JACK_DIR);
  if (result.status != 0 || !result.err.empty()) qWarning("jack-server.sh %s: %s", action, result.err.c_str());
  return result.status == 0;
}

// Stops or continues the server's process, as a machine under load stalls it.
bool Signal(const char* signal) {
  return test::RunCommand(std::string("kill -") + signal + " \"$(cat " + VEXMORA_JACK_DIR + "/jackd.pid)\"").status ==
         0;
}

// Clients of a server that has gone must not be touched again: they are kept, not destroyed,
// and stay reachable to the end for leak checkers.
std::vector<test::StandInPeer*>* const gPeersOfGoneServers = new std::vector<test::StandInPeer*>;

}  // namespace

class JackFaultTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    qputenv("JACK_DEFAULT_SERVER", QByteArray::fromStdString(kServer));
    qputenv("JACK_NO_START_SERVER", "1");
    QVERIFY(Server("start"));
  }
  void cleanupTestCase() { Server("stop"); }

  void theServerStopsWhileSendingAndAReconnectWorksOnceItIsBack() {
    auto* first = new test::StandInPeer("Triton Peer");
    auto editor = std::make_unique<test::ProgramEditor>(true);
    std::unique_ptr<MainWindow>& w = editor->w;
    ProgramLink* link = &editor->link;
    test::ScriptedDialogs& dialogs = editor->dialogs;
    auto connect = [&] { editor->Connect(0); };
    // Each change to a row of its own, as a load sends them: a row's change still waiting
    // would take the next one's value in its place, and the queue would not fill.
    int row = 0;
    auto send = [&](int count) {
      const Table& table = w->model().Datagrid;
      for (int i = 0; i < count; ++i) {
        do row = row % ParameterCount(table) + 1;
        while (IsGroupRow(table, row));
        w->model().LastValueCode = EncodeScalar(i % 100);
        SendParamChange(table, row, w->model().LastValueCode, w->model().Channel, w->model().out);
      }
    };
    // Connected again by hand: whether the editor heard the server stop from the watch (and
    // would connect again by itself) or from the sender depends on which came first.
    w->midiPage()->ReconnectChk->setChecked(false);
    connect();
    QVERIFY(w->midiPage()->ConnectChk->isChecked());
    send(10);
    QTRY_COMPARE(first->Count(), size_t(10));

    QVERIFY(Server("stop"));
    gPeersOfGoneServers->push_back(first);
    send(300);  // returns at once; the output hears the server stop and ends the run
    // One error box, and the window disconnected: connecting again is the next step.
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.errors.size(), size_t(1), 10000);
    const QString error = QString::fromStdString(dialogs.errors[0]);
    // Said by the sender that met the stopped server, or by the watch that heard it first.
    QVERIFY2(error.startsWith("The JACK server has stopped. ") || error.startsWith("Triton Peer:MIDI Out went away; "),
             qPrintable(error));
    QVERIFY2(error.endsWith(" parameter changes were not sent."), qPrintable(error));
    QVERIFY(!w->midiPage()->ConnectChk->isChecked());
    QVERIFY(w->midiPage()->DevCombo->isEnabled());
    QVERIFY(!w->editSoundPage()->isEnabled());
    // Every message is accounted for: sent, failed, or dropped when the window disconnected.
    const OutputStats stats = link->output.Stats();
    const QString pace = w->midiPage()->MidiPace->text();
    const QRegularExpressionMatch dropped = QRegularExpression("^Not connected: ([0-9]+) ").match(pace);
    const QRegularExpressionMatch wentAway = QRegularExpression(" went away; ([0-9]+) ").match(pace);
    QVERIFY2(dropped.hasMatch() || wentAway.hasMatch() || pace == "Not connected.", qPrintable(pace));
    if (wentAway.hasMatch())  // what failed on the wire and what was still queued, together
      QCOMPARE(stats.sent + wentAway.captured(1).toULongLong(), uint64_t(310));
    else
      QCOMPARE(stats.sent + stats.failed + (dropped.hasMatch() ? dropped.captured(1).toULongLong() : 0), uint64_t(310));
    QTest::qWait(300);
    QCOMPARE(dialogs.errors.size(), size_t(1));
    // The list follows: no device while the server is away, the peer again once it is back.
    QTRY_COMPARE(w->midiPage()->DevCombo->count(), 0);
    QVERIFY(w->midiPage()->MidiStatus->text().startsWith("No MIDI device found."));

    QVERIFY(Server("start"));
    auto second = std::make_unique<test::StandInPeer>("Triton Peer");
    QTRY_COMPARE_WITH_TIMEOUT(w->midiPage()->DevCombo->count(), 1, 10000);
    QVERIFY(w->midiPage()->DevCombo->itemText(0).startsWith("Triton Peer"));
    dialogs.errors.clear();
    connect();
    QVERIFY2(dialogs.errors.empty(), dialogs.errors.empty() ? "" : dialogs.errors[0].c_str());
    QVERIFY2(w->midiPage()->ConnectChk->isChecked(), qPrintable(w->midiPage()->MidiStatus->text()));
    send(5);
    QTRY_COMPARE(second->Count(), size_t(5));
    editor.reset();
  }

  // A server that stalls while the editor is connected and sending: disconnecting, closing
  // the window and the program's end neither hang nor crash, and the peer closes in time.
  void aStalledServerHoldsNeitherTheWindowNorTheProgramsEnd() {
    QVERIFY(Server("start"));  // running, whatever the test before left
    auto peer = std::make_unique<test::StandInPeer>("Triton Peer");
    auto editor = std::make_unique<test::ProgramEditor>(true);
    std::unique_ptr<MainWindow>& w = editor->w;
    editor->Connect(0);
    QVERIFY(w->midiPage()->ConnectChk->isChecked());
    w->initSoundItem()->trigger();
    QTRY_VERIFY(peer->Count() >= 20);

    QVERIFY(Signal("STOP"));
    QTest::qWait(300);
    QElapsedTimer held;
    held.start();
    QTest::mouseClick(w->midiPage()->ConnectChk, Qt::LeftButton);  // disconnect
    QVERIFY(!w->midiPage()->ConnectChk->isChecked());
    QVERIFY(w->close());
    editor.reset();  // waits a bounded time for the ports and the watch to close
    peer->Close();
    const qint64 ms = held.elapsed();
    QVERIFY(Signal("CONT"));
    qInfo("disconnect, close and the end of the link with the server stalled: %lld ms", ms);
    QVERIFY2(ms < 8000, qPrintable(QString::number(ms)));
    // A new start on the server that came back.
    QVERIFY(Server("stop"));
    QVERIFY(Server("start"));
  }
};

QTEST_MAIN(JackFaultTest)
#include "JackFaultTest.moc"
