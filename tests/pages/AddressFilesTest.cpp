// "Export Addresses..." and "Import Addresses..." on the MIDI page, with vexmora-cli on the other
// side: a file the command line exports is imported in the window after a question that shows
// what it changes (No changes nothing), the window takes the new tables at once, and what the
// window exports then differs in nothing from the folder it came from.
#include <QtTest>

#include "AddressFile.h"
#include "AddressFiles.h"
#include "EditorWindow.h"
#include "RunCommand.h"
#include "TempDir.h"

using namespace vexmora;

namespace {

test::CommandResult Cli(const std::string& args) { return test::RunCommand(test::Quoted(VEXMORA_CLI) + " " + args); }

std::string DataOption(const std::filesystem::path& data) { return " --data " + test::Quoted(data.string()); }

}  // namespace

class AddressFilesTest : public QObject {
  Q_OBJECT
 private slots:
  void aFileRoundTripsBetweenTheCommandLineAndTheWindow() {
    test::DataCopy learnt;
    test::LearnSwapped(learnt.data);
    test::TempDir dir;
    const std::filesystem::path shared = dir / "learnt.txt";
    const test::CommandResult exported = Cli("addresses export " + test::Quoted(shared.string()) + DataOption(learnt.data));
    QCOMPARE(exported.status, 0);

    test::EditorWindow e(false);
    const std::filesystem::path data = e.programDir / "Data";
    AddressPanel& panel = *e.w->midiPage()->Addresses;
    const std::string shipped = test::ReadBytes(data / "Data2.dat");
    // Answered No: the question showed what differs, and nothing is written.
    e.dialogs.openAnswers = {shared, shared};
    e.dialogs.confirmAnswers = {false, true};
    QTest::mouseClick(panel.ImportAddressesCmd, Qt::LeftButton);
    QCOMPARE(e.dialogs.questions.size(), size_t(1));
    const std::string& question = e.dialogs.questions.front();
    QVERIFY2(question.starts_with("learnt.txt: 2 addresses and 2 record places differ from the tables in use: rows "
                                  "21, 26.\n  row 21 "),
             question.c_str());
    QCOMPARE(test::ReadBytes(data / "Data2.dat"), shipped);

    QTest::mouseClick(panel.ImportAddressesCmd, Qt::LeftButton);
    QCOMPARE(e.dialogs.errors, std::vector<std::string>{});
    QCOMPARE(test::ReadBytes(data / "Data2.dat"), test::ReadBytes(learnt.data / "Data2.dat"));
    QCOMPARE(test::ReadBytes(data / "Record.dat"), test::ReadBytes(learnt.data / "Record.dat"));
    QVERIFY2(panel.CheckStatus->text().startsWith(
                 QStringLiteral("Imported learnt.txt: 2 addresses and 2 record places; the old one is kept as Data2 ")),
             qPrintable(panel.CheckStatus->text()));
    // The window sends with the new addresses and places without a restart, and knows the rows were learnt.
    Table learntRows = NewDefinitionTable();
    LoadTableFile(learntRows, learnt.data / "Data2.dat");
    for (int row : {test::kHighLevel, test::kLowLevel})
      QCOMPARE(e.model.Datagrid.Cell(DefCol::Address1, row), learntRows.Cell(DefCol::Address1, row));
    QCOMPARE(ReadRowStatuses(DataFilesIn(data)), ReadRowStatuses(DataFilesIn(learnt.data)));
    QCOMPARE(panel.RowStatusLine->text(), QStringLiteral("Addresses: 0 confirmed, 2 learnt, 365 guessed"));

    // What the window exports now is what the command line finds no difference in.
    const std::filesystem::path back = dir / "back.txt";
    e.dialogs.saveAnswers = {back};
    QTest::mouseClick(panel.ExportAddressesCmd, Qt::LeftButton);
    QCOMPARE(e.dialogs.errors, std::vector<std::string>{});
    QCOMPARE(panel.CheckStatus->text(),
             QString::fromStdString("Exported the addresses and record places of 367 rows to " + back.string() + "."));
    const AddressFile file = ReadAddressFile(back);
    QCOMPARE(file.instrument, std::string("unknown"));  // not connected
    const test::CommandResult same = Cli("addresses diff " + test::Quoted(back.string()) + DataOption(learnt.data));
    QCOMPARE(same.out, std::string("Nothing differs from the tables in use.\n"));
    QCOMPARE(same.status, 0);
    test::DataCopy fresh;
    const test::CommandResult differs = Cli("addresses diff " + test::Quoted(back.string()) + DataOption(fresh.data));
    QCOMPARE(differs.status, 1);
    QVERIFY2(differs.out.starts_with("2 addresses and 2 record places differ"), differs.out.c_str());
  }

  // A refused file says why in the error box and changes nothing: no question is asked.
  void aRefusedFileAsksNothingAndChangesNothing() {
    test::EditorWindow e(false);
    const std::filesystem::path data = e.programDir / "Data";
    const auto before = test::FolderBytes(data);
    test::TempDir dir;
    const std::filesystem::path bad = dir / "bad.txt";
    test::WriteBytes(bad, "Vexmora address table\t2\t\r\n");
    e.dialogs.openAnswers = {bad};
    QTest::mouseClick(e.w->midiPage()->Addresses->ImportAddressesCmd, Qt::LeftButton);
    QCOMPARE(e.dialogs.errors.size(), size_t(1));
    QVERIFY2(e.dialogs.errors.front().starts_with(bad.string() + " line 1: not an address file"),
             e.dialogs.errors.front().c_str());
    QCOMPARE(e.dialogs.questions.size(), size_t(0));
    QCOMPARE(test::FolderBytes(data), before);
  }
};

QTEST_MAIN(AddressFilesTest)
#include "AddressFilesTest.moc"
