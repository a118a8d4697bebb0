// "Get Sound" and following on the window with recording ports: the key and what it sends, a
// dump that cannot be read, and the check box that switches following off.
#include <QtTest>

#include <algorithm>

#include "EditorWindow.h"
#include "IntegerText.h"
#include "ProgramDump.h"
#include "ProgramSettings.h"
#include "RecordSound.h"
#include "SysExBytes.h"

using namespace vexmora;

namespace {

// A dump of a named record whose every parameter is at the value nearest to 0.
std::vector<uint8_t> DumpNamed(ProgramModel& model, const std::string& name) {
  ProgramRecord record{};
  WriteProgramName(record, name);
  for (const RecordField& f : LayoutOf(model).fields)
    if (f.InRecord())
      WriteField(record, f,
                 std::clamp(0, ReadIntegerCell(model.Datagrid, DefCol::Low, f.row),
                            ReadIntegerCell(model.Datagrid, DefCol::High, f.row)));
  return BuildProgramDump(record, model.Channel);
}

bool SameInput(const Table& a, const Table& b) {
  for (int r = 1; r < a.RowCount(); ++r)
    if (a.Cell(EditCol::Input, r) != b.Cell(EditCol::Input, r)) return false;
  return true;
}

}  // namespace

class GetSoundTest : public QObject {
  Q_OBJECT
 private slots:
  void ctrlGAsksForTheSoundOnlyWhileConnected() {
    test::EditorWindow e(false);
    QTest::keyClick(e.w.get(), Qt::Key_G, Qt::ControlModifier);
    QVERIFY(e.midOut.sent.empty());
    e.Connect();
    e.w->midiPage()->ChannelSpin->setValue(3);
    QTest::keyClick(e.w.get(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(e.midOut.sent.size(), size_t(1));
    QCOMPARE(e.midOut.sent[0], BuildProgramDumpRequest(3));
  }

  void aDumpThatCannotBeReadIsAnErrorAndChangesNothing() {
    test::EditorWindow e;
    const Table before = e.model.InputGrid;
    const QString status = e.w->StatusText();
    std::vector<uint8_t> dump = DumpNamed(e.model, "Cut Short");
    dump.resize(300);
    dump.back() = kSysExEnd;
    e.w->getSoundItem()->trigger();
    e.midIn.Receive(dump);
    QTRY_COMPARE(e.dialogs.errors.size(), size_t(1));
    QCOMPARE(e.dialogs.errors[0], std::string("The instrument's program dump has 300 bytes, not 625."));
    QVERIFY(SameInput(e.model.InputGrid, before));
    QCOMPARE(e.w->StatusText(), status);
    // The wait ended with the broken dump: no second error follows it.
    QTest::qWait(2500);
    QCOMPARE(e.dialogs.errors.size(), size_t(1));
  }

  void withFollowingOffOnlyGetSoundReadsADumpAndTheChoiceIsKept() {
    test::EditorWindow e;
    QCheckBox* follow = e.w->midiPage()->FollowChk;
    QVERIFY(follow->isChecked());
    QTest::mouseClick(follow, Qt::LeftButton);
    QCOMPARE(ProgramSettings().value("midi/follow").toBool(), false);

    const Table before = e.model.InputGrid;
    e.midIn.Receive(DumpNamed(e.model, "Not Asked For"));
    QTRY_VERIFY(e.midIn.events.empty());
    QVERIFY(SameInput(e.model.InputGrid, before));
    QVERIFY(e.w->soundInfoPage()->DescriptionEdit->text() != QString("Not Asked For"));

    e.w->getSoundItem()->trigger();
    e.midIn.Receive(DumpNamed(e.model, "Asked For"));
    QTRY_COMPARE(e.w->soundInfoPage()->DescriptionEdit->text(), QString("Asked For"));
    QVERIFY(e.dialogs.errors.empty());
    QCOMPARE(e.w->StatusText(), QString("Sound from the instrument"));
    QCOMPARE(e.midOut.sent.size(), size_t(1));
    // The rows outside the record are named by their number on the MIDI page.
    QCOMPARE(e.w->midiPage()->ReadStatus->text(),
             QString("Read from the instrument: 138 parameters the dump does not carry kept their values."));
  }
};

QTEST_MAIN(GetSoundTest)
#include "GetSoundTest.moc"
