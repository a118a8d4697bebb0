// The title names the sound the editor holds and marks edits not saved since; the status line
// below the pages says how the commands go, and the credit stays on its right.
#include <QtTest>
#include <algorithm>

#include "Credits.h"
#include "EditorWindow.h"
#include "FileIo.h"
#include "IntegerText.h"
#include "ProgramDump.h"
#include "RecordSound.h"
#include "SysExBytes.h"

using namespace vexmora;

namespace {

const QString kStartTitle = "Vexmora Editor - sound editor for the Korg Triton, by the Vexmora developers";

// A dump of a record whose every parameter is at the value nearest to 0.
std::vector<uint8_t> Dump(ProgramModel& model) {
  ProgramRecord record{};
  WriteProgramName(record, "Glass Bells");
  for (const RecordField& f : LayoutOf(model).fields)
    if (f.InRecord())
      WriteField(record, f,
                 std::clamp(0, ReadIntegerCell(model.Datagrid, DefCol::Low, f.row),
                            ReadIntegerCell(model.Datagrid, DefCol::High, f.row)));
  return BuildProgramDump(record, model.Channel);
}

struct Editor : test::EditorWindow {
  // The title as the window system shows it: Qt puts the mark of edits in place of "[*]".
  QString Title() { return w->windowHandle()->title(); }
  // The first number row of the edit table, picked on Edit Sound and turned on the knob.
  void TurnTheKnob() {
    int row = 1;
    while (!IsScalarRow(model.Datagrid, row)) ++row;
    w->pages()->setCurrentWidget(w->editSoundPage());
    GridView* grid = w->editSoundPage()->InputGridView;
    const QModelIndex cell = grid->model()->index(grid->tableModel()->ModelRow(row), EditCol::Input);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QDial* knob = w->editSoundPage()->Knob;
    knob->setFocus();
    QTest::keyClick(knob, knob->value() == knob->maximum() ? Qt::Key_Home : Qt::Key_End);
  }
  void SaveAs(const std::string& name) {
    dialogs.saveAnswers.push_back(dir / "mySounds" / name);
    w->saveSoundItem()->trigger();
  }
};

}  // namespace

class WindowTitleTest : public QObject {
  Q_OBJECT
 private slots:
  void atStartTheTitleIsTheProgramWithItsCreditWhichStaysOnTheStatusLine() {
    Editor e;
    QCOMPARE(e.Title(), kStartTitle);
    QVERIFY(!e.w->isWindowModified());
    auto* credit = e.w->findChild<QLabel*>("CreditLabel");
    QVERIFY(credit && credit->isVisible());
    QCOMPARE(credit->text(), QString(kCredit));
    e.w->initSoundItem()->trigger();
    QCOMPARE(e.Title(), QString("init.vxf - Vexmora Editor"));
    QVERIFY(credit->isVisible());
  }

  // Each way a sound comes into the editor names it; what the status line says stays as it was.
  void theTitleNamesTheSoundEachCommandBrings_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("status");
    QTest::newRow("Init Sound") << "init" << "init.vxf - Vexmora Editor" << "Ready...";
    QTest::newRow("Load Sound") << "load" << "Warm Pad.vxf - Vexmora Editor" << "Ready...";
    QTest::newRow("Save Sound") << "save" << "mine.vxf - Vexmora Editor" << "";
    QTest::newRow("Import SysEx") << "import" << "bells.syx - Vexmora Editor" << "Sound from bells.syx";
    QTest::newRow("Get Sound") << "get" << "Sound from the instrument - Vexmora Editor" << "Sound from the instrument";
    QTest::newRow("a dump while following") << "dump" << "Sound from the instrument - Vexmora Editor"
                                            << "Sound from the instrument";
  }
  void theTitleNamesTheSoundEachCommandBrings() {
    QFETCH(QString, command);
    QFETCH(QString, title);
    QFETCH(QString, status);
    Editor e;
    const std::vector<uint8_t> dump = Dump(e.model);
    if (command == "init") e.w->initSoundItem()->trigger();
    if (command == "load") {
      std::filesystem::copy_file(e.dir / "Data" / "init.vxf", e.dir / "mySounds" / "Warm Pad.vxf");
      e.dialogs.openAnswers.push_back(e.dir / "mySounds" / "Warm Pad.vxf");
      e.w->loadSoundItem()->trigger();
    }
    if (command == "save") e.SaveAs("mine.vxf");
    if (command == "import") {
      WriteFileReplacing(e.dir / "SyxData" / "bells.syx", std::string(dump.begin(), dump.end()));
      e.dialogs.openAnswers.push_back(e.dir / "SyxData" / "bells.syx");
      e.w->importSysExItem()->trigger();
    }
    if (command == "get") e.w->getSoundItem()->trigger();
    if (command == "get" || command == "dump") e.midIn.Receive(dump);
    QTRY_COMPARE(e.Title(), title);
    QVERIFY(e.dialogs.errors.empty());
    QCOMPARE(e.w->StatusText(), status);
    QVERIFY(!e.w->isWindowModified());
  }

  // An edit marks the title until the sound is saved or another is loaded; an edit undone by
  // hand leaves no mark.
  void editsMarkTheTitleUntilTheSoundIsSavedOrAnotherLoaded() {
    Editor e;
    e.w->initSoundItem()->trigger();
    QCOMPARE(e.Title(), QString("init.vxf - Vexmora Editor"));
    e.TurnTheKnob();
    QTRY_COMPARE(e.Title(), QString("init.vxf* - Vexmora Editor"));
    e.SaveAs("mine.vxf");
    QTRY_COMPARE(e.Title(), QString("mine.vxf - Vexmora Editor"));

    QLineEdit* description = e.w->soundInfoPage()->DescriptionEdit;
    const QString saved = description->text();
    description->setText(saved + "!");
    QTRY_COMPARE(e.Title(), QString("mine.vxf* - Vexmora Editor"));
    description->setText(saved);
    QTRY_COMPARE(e.Title(), QString("mine.vxf - Vexmora Editor"));

    e.TurnTheKnob();
    QTRY_COMPARE(e.Title(), QString("mine.vxf* - Vexmora Editor"));
    e.w->initSoundItem()->trigger();
    QTRY_COMPARE(e.Title(), QString("init.vxf - Vexmora Editor"));
    QVERIFY(e.dialogs.errors.empty());
  }

  // The status line takes what went wrong; the title still names the sound.
  void aFailedLoadIsSaidOnTheStatusLineAndTheTitleKeepsTheSound() {
    Editor e;
    e.midOut.waiting = 10;
    e.w->initSoundItem()->trigger();
    QVERIFY(e.w->StatusText().startsWith("Sending "));
    e.midOut.waiting = 0;
    e.midOut.failure = SendFailure{"The driver refused it.", 10, false};
    QTRY_COMPARE(e.w->StatusText(), QString("Sending failed"));
    QCOMPARE(e.Title(), QString("init.vxf - Vexmora Editor"));
  }
};

QTEST_MAIN(WindowTitleTest)
#include "WindowTitleTest.moc"
