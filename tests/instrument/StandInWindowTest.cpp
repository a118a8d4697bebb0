// The editor's own window against the stand-in, both on the test run's JACK server: the
// window connects to the stand-in's ports as to the instrument and loads the init sound.
#include <QtTest>
#include <memory>

#include "InstrumentClient.h"
#include "MainWindow.h"
#include "ProgramDump.h"
#include "RtMidiLink.h"
#include "ScriptedDialogs.h"
#include "StandIn.h"
#include "StandInProcess.h"
#include "SysExBytes.h"
#include "TempDir.h"

using namespace vexmora;
using namespace std::chrono_literals;

class StandInWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void theInitSoundLoadsIntoTheStandInsEditBuffer() {
    const std::filesystem::path data = std::filesystem::path(VEXMORA_DATA_DIR) / "Data";
    const ProgramRecord init = LoadStandInSetup(data, std::nullopt, std::nullopt).initial;
    test::StandInProcess standIn;
    QVERIFY2(standIn.Ready(), standIn.Process().Errors().c_str());
    // Another program first, so that only the load can bring the init sound back.
    standIn.Type("program 7");
    QVERIFY(standIn.Process().WaitForLineStarting("-> F0 42 30 50 40 00", 5s));

    test::TempDir dir;
    std::filesystem::copy(VEXMORA_DATA_DIR, dir.path(), std::filesystem::copy_options::recursive);
    test::ScriptedDialogs dialogs;
    RtMidiLink link;
    ProgramModel model{link.output};
    MainWindow w(
        model, dir.path(), dialogs, [](const std::filesystem::path&) {}, nullptr, link.input, link.output);
    w.show();
    QComboBox* devices = w.TabSheet10()->DevCombo;
    const int index = devices->findText(QString::fromStdString(standIn.Client()), Qt::MatchStartsWith);
    QVERIFY2(index >= 0, "the stand-in is in the device list");
    devices->setCurrentIndex(index);
    emit devices->activated(index);
    QTest::mouseClick(w.TabSheet10()->ConnectChk, Qt::LeftButton);
    QVERIFY(w.TabSheet10()->ConnectChk->isChecked());

    w.InitFile1()->trigger();
    const uint64_t load = 365;  // one message a value row of the init sound
    QTRY_COMPARE_WITH_TIMEOUT(link.answers.Completed(), load, 30000);
    QCOMPARE(link.answers.LoadErrors(), uint64_t(0));
    QCOMPARE(link.answers.FormatErrors(), uint64_t(0));
    QCOMPARE(link.output.Stats().sent, load);
    QCOMPARE(link.output.Stats().answerTimeouts, uint64_t(0));
    QVERIFY(dialogs.errors.empty());

    test::InstrumentClient client("Stand-in Window Test", standIn.Client());
    QVERIFY(client.Connected());
    client.Send(BuildProgramDumpRequest(kFirstChannel));
    const auto dump = client.WaitFor([](const auto& b) { return b.size() == kProgramDumpLength; }, 5s);
    QVERIFY(dump);
    const std::optional<ProgramRecord> record = ParseProgramDump(dump->bytes.data(), dump->bytes.size(), kFirstChannel);
    QVERIFY(record);
    // Every parameter as the init sound has it; the name is no parameter and stays program 7's.
    QVERIFY(std::equal(record->begin() + kProgramNameSize, record->end(), init.begin() + kProgramNameSize));
    QCOMPARE(std::string(record->begin(), record->begin() + kProgramNameSize).substr(0, 11),
             std::string("Program 007"));
  }
};

QTEST_MAIN(StandInWindowTest)
#include "StandInWindowTest.moc"
