// "Learn" on the MIDI page with recording ports: it goes on with the learn table kept in
// SyxData, asks for the instrument's sound, walks the rows still to do with Skip and Back,
// keeps each learnt row in the file at once, and stops when asked.
#include <QtTest>

#include "EditorWindow.h"
#include "LearnTable.h"
#include "ListTables.h"
#include "ProgramDump.h"
#include "SysExBytes.h"
#include "TableFile.h"

using namespace vexmora;

namespace {

struct Learning {
  test::EditorWindow e;
  AddressPanel& panel() { return *e.w->midiPage()->Addresses; }
  QString Prompt() { return panel().LearnPrompt->text(); }
  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  bool AskedForTheSound() {
    return !e.midOut.sent.empty() && e.midOut.sent.back() == BuildProgramDumpRequest(kFirstChannel);
  }
  void SendSound() { e.midIn.Receive(BuildProgramDump(ProgramRecord{}, kFirstChannel)); }
};

}  // namespace

class LearnPageTest : public QObject {
  Q_OBJECT
 private slots:
  void goesOnWithTheKeptTableAndKeepsEachRowAtOnce() {
    Learning l;
    const std::filesystem::path kept = LearnTablePath(l.e.programDir);
    Table half = StartLearnTable(l.e.model.Datagrid);
    WriteLearntRow(half, 3, 0x014C, 0, nullptr);  // Oscillator Mode and Voice Assign are done
    WriteLearntRow(half, 5, 0x014C, 2, nullptr);
    SaveTableFile(half, kept);

    l.e.dialogs.confirmAnswers.push_back(true);
    l.Click(l.panel().LearnCmd);
    QCOMPARE(l.e.dialogs.questions.size(), size_t(1));
    QVERIFY(l.e.dialogs.questions.front().rfind("Go on with the learning kept in ", 0) == 0);
    QVERIFY(l.panel().Busy());
    QCOMPARE(l.e.model.SyxGrid.Cell(CaptureCol::Check, 5), std::string("learnt, not in the dump"));
    QVERIFY(l.AskedForTheSound());

    l.SendSound();
    QTRY_VERIFY2(l.Prompt().endsWith(QStringLiteral(": Drum Kit. Move it.")), qPrintable(l.Prompt()));
    l.Click(l.panel().SkipCmd);  // row 5 is done: the next is row 6
    QVERIFY2(l.Prompt().endsWith(QStringLiteral(": Single Trigger / Legato. Move it.")), qPrintable(l.Prompt()));
    l.Click(l.panel().BackCmd);
    QVERIFY2(l.Prompt().endsWith(QStringLiteral(": Drum Kit. Move it.")), qPrintable(l.Prompt()));

    // Drum Kit moved: the instrument's change, then the sound after it, in which nothing changed.
    const ParamChangeBytes change = BuildParamChange(0x1000, 0, 5);
    l.e.midIn.Receive(std::vector<uint8_t>(change.begin(), change.end()));
    QTRY_VERIFY(l.AskedForTheSound());
    l.SendSound();
    QTRY_VERIFY2(l.Prompt().endsWith(QStringLiteral(": Single Trigger / Legato. Move it.")), qPrintable(l.Prompt()));
    Table onDisk = NewCaptureTable();
    LoadTableFile(onDisk, kept);
    QCOMPARE(onDisk.Cell(DefCol::Address1, 4), std::string("1000"));
    QCOMPARE(onDisk.Cell(CaptureCol::Check, 4), std::string("learnt, not in the dump"));
    // Nothing the instrument sends while learning lands in the capture row or the edit table.
    QCOMPARE(l.e.model.SyxGrid.Cell(DefCol::Captured, l.e.w->midiPage()->CurSyxRow), std::string());

    l.Click(l.panel().LearnCmd);
    QVERIFY(!l.panel().Busy());
    QCOMPARE(l.panel().LearnReport->text(),
             QStringLiteral("Learning stopped: what was learnt is kept in SyxData/Learn.sdt."));
    QVERIFY(l.panel().CheckCmd->isEnabled());
  }

  void aCaptureTableOfOtherRowsIsReplacedOnlyWhenTheUserAgrees() {
    Learning l;
    l.e.model.SyxGrid.SetCell(DefCol::Name, 1, "captured by hand");
    l.e.dialogs.confirmAnswers.push_back(false);
    l.Click(l.panel().LearnCmd);
    QVERIFY(!l.panel().Busy());
    QCOMPARE(l.e.model.SyxGrid.Cell(DefCol::Name, 1), std::string("captured by hand"));
    l.e.dialogs.confirmAnswers.push_back(true);
    l.Click(l.panel().LearnCmd);
    QVERIFY(l.panel().Busy());
    QVERIFY(IsLearnTable(l.e.model.Datagrid, l.e.model.SyxGrid));
  }
};

QTEST_MAIN(LearnPageTest)
#include "LearnPageTest.moc"
