// The editor's own window against the stand-in, both on the test run's JACK server: the
// window connects to the stand-in's ports as to the instrument and loads the init sound.
#include <QtTest>
#include <memory>

#include "InstrumentClient.h"
#include "JackEditor.h"
#include "ProgramDump.h"
#include "StandIn.h"
#include "StandInProcess.h"
#include "SysExBytes.h"

using namespace vexmora;
using namespace std::chrono_literals;

namespace {

// The editor's window on a copy of the data folder, connected to the stand-in.
struct ConnectedWindow : test::JackEditor {
  explicit ConnectedWindow(const std::string& standIn) {
    const int index = IndexOf(QString::fromStdString(standIn));
    if (index >= 0) Connect(index);
  }
  bool Connected() const { return w->midiPage()->ConnectChk->isChecked(); }
};

// The stand-in's edit buffer, as its answer to a dump request.
std::optional<ProgramRecord> EditBufferOf(const std::string& standIn) { return test::EditBufferOf("Stand-in Window Test", standIn); }

// The init sound as the stand-in's record holds it.
ProgramRecord InitRecord() {
  return LoadStandInSetup(std::filesystem::path(VEXMORA_DATA_DIR) / "Data", std::nullopt, std::nullopt).initial;
}

// A stand-in that is ready and has another program than the init sound in its edit buffer,
// so that only a load can bring the init sound back.
bool OnAnotherProgram(test::StandInProcess& standIn) {
  if (!standIn.Ready()) return false;
  standIn.Type("program 7");
  return standIn.Process().WaitForLineStarting("-> F0 42 30 50 40 00", 20s).has_value();
}

}  // namespace

class StandInWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void theInitSoundLoadsIntoTheStandInsEditBuffer() {
    test::StandInProcess standIn;
    QVERIFY(OnAnotherProgram(standIn));

    ConnectedWindow e(standIn.Client());
    QVERIFY(e.Connected());
    e.w->initSoundItem()->trigger();
    const uint64_t load = 367;  // one message a value row of the init sound
    QTRY_COMPARE_WITH_TIMEOUT(e.link.answers.Completed(), load, 30000);
    QCOMPARE(e.link.answers.LoadErrors(), uint64_t(0));
    QCOMPARE(e.link.answers.FormatErrors(), uint64_t(0));
    QCOMPARE(e.link.output.Stats().sent, load);
    QCOMPARE(e.link.output.Stats().answerTimeouts, uint64_t(0));
    QVERIFY(e.dialogs.errors.empty());

    const std::optional<ProgramRecord> record = EditBufferOf(standIn.Client());
    QVERIFY(record);
    // Every parameter as the init sound has it; the name is no parameter and stays program 7's.
    const ProgramRecord init = InitRecord();
    QVERIFY(std::equal(record->begin() + kProgramNameSize, record->end(), init.begin() + kProgramNameSize));
    QCOMPARE(std::string(record->begin(), record->begin() + kProgramNameSize).substr(0, 11),
             std::string("Program 007"));
  }

  // As one dump, the init sound is the stand-in's whole record afterwards, its name too, and
  // the rows outside the record follow as parameter changes.
  void theInitSoundSentAsOneDumpIsTheStandInsRecord() {
    test::StandInProcess standIn;
    QVERIFY(OnAnotherProgram(standIn));

    ConnectedWindow e(standIn.Client());
    QVERIFY(e.Connected());
    e.w->midiPage()->OneDumpChk->setChecked(true);
    e.w->initSoundItem()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(
        e.link.output.Stats().waiting == 0 && e.link.answers.Completed() == e.link.output.Stats().sent, 30000);
    QVERIFY(e.link.output.Stats().sent < 367);
    QCOMPARE(e.link.answers.LoadErrors(), uint64_t(0));
    QVERIFY(e.dialogs.errors.empty());
    QVERIFY(standIn.Process().WaitForLineStarting("<- F0 42 30 50 40 00", 20s));

    const std::optional<ProgramRecord> record = EditBufferOf(standIn.Client());
    QVERIFY(record);
    QVERIFY(*record == InitRecord());
  }
};

QTEST_MAIN(StandInWindowTest)
#include "StandInWindowTest.moc"
