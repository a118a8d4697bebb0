// Files > "Import SysEx..." and "Export SysEx...": a sound as a program dump file and back,
// with scripted dialogs and a recording output port.
#include <QtTest>

#include "EditorWindow.h"
#include "ListTables.h"
#include "MainWindow.h"
#include "ProgramDump.h"
#include "SysExBytes.h"
#include "TableFile.h"
#include "TextCodec.h"

using namespace vexmora;
namespace fs = std::filesystem;

// Rows 3 and 5 of the shipped tables are Oscillator Mode (0...2) and Voice Assign (0...1),
// both placed by the record layout.
class SysExFilesTest : public QObject {
  Q_OBJECT
 private slots:
  void anExportedSoundImportedAgainFillsTheEditTableAndIsSent() {
    test::EditorWindow e;
    e.w->initSoundItem()->trigger();
    e.w->model().InputGrid.SetCell(EditCol::Input, 3, "2");
    e.w->model().InputGrid.SetCell(EditCol::Input, 5, "1");
    e.w->soundInfoPage()->DescriptionEdit->setText("Glass Bells");
    e.w->model().Channel = 3;
    const fs::path exported = e.dir / "SyxData" / "bells.syx";
    e.dialogs.saveAnswers.push_back(exported);
    e.w->exportSysExItem()->trigger();
    QVERIFY(e.dialogs.errors.empty());
    QCOMPARE(e.dialogs.saveRequests.back().folder, e.dir / "SyxData");
    const std::string bytes = test::ReadBytes(exported);
    QCOMPARE(bytes.size(), kProgramDumpLength);
    QCOMPARE(uint8_t(bytes[2]), FormatByte(3));

    // Into a window that has loaded no sound yet: the rows a dump does not carry take the
    // init sound's values where the start-up values do not fit them.
    test::EditorWindow f;
    test::WriteBytes(f.dir / "SyxData" / "bells.syx", bytes + "\r\n");
    f.midOut.sent.clear();
    f.dialogs.openAnswers.push_back(f.dir / "SyxData" / "bells.syx");
    f.w->importSysExItem()->trigger();
    QVERIFY(f.dialogs.errors.empty());
    QCOMPARE(f.dialogs.openRequests.back().folder, f.dir / "SyxData");
    QCOMPARE(f.w->model().InputGrid.Cell(EditCol::Input, 3), std::string("2"));
    QCOMPARE(f.w->model().InputGrid.Cell(EditCol::Input, 5), std::string("1"));
    QCOMPARE(f.w->model().RndGrid.Cell(RndCol::Inp, 3), std::string("2"));
    QCOMPARE(f.w->soundInfoPage()->DescriptionEdit->text(), QString("Glass Bells"));
    QCOMPARE(int(f.midOut.sent.size()), f.ValueRows());
    QCOMPARE(f.w->StatusText(), QString("Sound from bells.syx (2 bytes outside messages)"));
    // What the import applied exports as the same dump, on the channel of this window.
    f.dialogs.saveAnswers.push_back(f.dir / "again.syx");
    f.w->exportSysExItem()->trigger();
    QCOMPARE(test::ReadBytes(f.dir / "again.syx"), bytes.substr(0, 2) + char(FormatByte(1)) + bytes.substr(3));
  }

  void aFileWithoutAProgramDumpChangesAndSendsNothing() {
    test::EditorWindow e;
    e.w->initSoundItem()->trigger();
    e.w->model().InputGrid.SetCell(EditCol::Input, 3, "2");
    const std::string InputGrid = TableFileBytes(e.w->model().InputGrid);
    const std::string RndGrid = TableFileBytes(e.w->model().RndGrid);
    const QString status = e.w->StatusText();
    const bool undo = e.w->undoItem()->isEnabled();
    const std::vector<uint8_t> request = BuildProgramDumpRequest(1);
    const fs::path bad = e.dir / "SyxData" / "request.syx";
    test::WriteBytes(bad, std::string(request.begin(), request.end()));
    e.midOut.sent.clear();
    e.dialogs.openAnswers.push_back(bad);
    e.w->importSysExItem()->trigger();
    QCOMPARE(e.dialogs.errors,
             std::vector<std::string>{PathText(bad) + ": holds no current program dump (F0 42 3g 50 40 00 ... F7, "
                                                      "625 bytes)"});
    QVERIFY(e.midOut.sent.empty());
    QCOMPARE(TableFileBytes(e.w->model().InputGrid), InputGrid);
    QCOMPARE(TableFileBytes(e.w->model().RndGrid), RndGrid);
    QCOMPARE(e.w->StatusText(), status);
    QCOMPARE(e.w->undoItem()->isEnabled(), undo);
  }
};

QTEST_MAIN(SysExFilesTest)
#include "SysExFilesTest.moc"
