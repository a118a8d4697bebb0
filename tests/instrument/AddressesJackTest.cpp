// The editor's window checks its addresses against the stand-in on the test run's JACK
// server, the stand-in answering to addresses that differ from the shipped table: the check
// names exactly those rows and leaves the stand-in's sound as it was; once the stand-in's
// table is applied, every address is confirmed.
#include <QtTest>

#include "CheckTable.h"
#include "DataCopy.h"
#include "InstrumentClient.h"
#include "JackEditor.h"
#include "ParameterTables.h"
#include "ProgramDump.h"
#include "RecordSound.h"
#include "StandInProcess.h"
#include "SysExBytes.h"
#include "TableFile.h"

using namespace vexmora;
using namespace std::chrono_literals;

namespace {

// The stand-in's edit buffer, as its answer to a dump request.
std::optional<ProgramRecord> EditBufferOf(const std::string& standIn) {
  test::InstrumentClient client("Addresses Test", standIn);
  if (!client.Connected()) return std::nullopt;
  client.Send(BuildProgramDumpRequest(kFirstChannel));
  const auto dump = client.WaitFor([](const auto& b) { return b.size() == kProgramDumpLength; }, 20s);
  if (!dump) return std::nullopt;
  return ParseProgramDump(dump->bytes.data(), dump->bytes.size(), kFirstChannel);
}

// The shipped definition table with the addresses of some pairs of rows swapped.
std::filesystem::path SwappedAddresses(const test::DataCopy& copy, const std::vector<std::pair<int, int>>& pairs) {
  Table table = NewDefinitionTable();
  LoadTableFile(table, copy.data / "Data2.dat");
  for (auto [a, b] : pairs)
    for (int col : {DefCol::Address1, DefCol::Address2}) {
      const std::string kept = table.Cell(col, a);
      table.SetCell(col, a, table.Cell(col, b));
      table.SetCell(col, b, kept);
    }
  const std::filesystem::path file = copy.dir / "addresses.dat";
  SaveTableFile(table, file);
  return file;
}

struct Session {
  test::StandInProcess standIn;
  test::JackEditor editor;
  explicit Session(const std::vector<std::string>& options) : standIn(options) {}
  bool Connect() {
    if (!standIn.Ready()) return false;
    const int index = editor.IndexOf(QString::fromStdString(standIn.Client()));
    if (index < 0) return false;
    editor.Choose(index);
    editor.ClickConnect();
    return editor.w->TabSheet10()->ConnectChk->isChecked();
  }
  AddressPanel& panel() { return *editor.w->TabSheet10()->Addresses; }
  QString Status() { return panel().CheckStatus->text(); }
  // Clicks "Check Addresses" and waits for its summary.
  bool Check() {
    QTest::mouseClick(panel().CheckCmd, Qt::LeftButton);
    return QTest::qWaitFor([&] { return !panel().Busy(); }, 60000) && Status().contains(QStringLiteral(" confirmed"));
  }
  const std::string& Finding(int row) { return editor.model.SyxGrid.Cell(CaptureCol::Check, row); }
};

}  // namespace

class AddressesJackTest : public QObject {
  Q_OBJECT
 private slots:
  void theCheckNamesTheRowsThatDifferAndAfterApplyAllAreConfirmed() {
    test::DataCopy copy;
    const std::vector<std::pair<int, int>> swapped = {{21, 26}, {5, 6}};
    const std::filesystem::path addresses = SwappedAddresses(copy, swapped);
    Session s({"--addresses", addresses.string()});
    QVERIFY(s.standIn.Ready());
    s.standIn.Type("program 7");
    QVERIFY(s.standIn.Process().WaitForLineStarting("-> F0 42 30 50 40 00", 5s));
    const std::optional<ProgramRecord> before = EditBufferOf(s.standIn.Client());
    QVERIFY(before);
    QVERIFY(s.Connect());

    QVERIFY2(s.Check(), qPrintable(s.Status()));
    QCOMPARE(s.Status(), QStringLiteral("225 of 229 confirmed; 136 parameters the dump does not carry were not "
                                        "checked; the instrument's sound is back."));
    const RecordLayout& layout = LayoutOf(s.editor.model);
    for (const RecordField& field : layout.fields) {
      if (!field.InRecord()) continue;
      const bool differs = field.row == 5 || field.row == 6 || field.row == 21 || field.row == 26;
      QVERIFY2(s.Finding(field.row).rfind(differs ? "moved another field" : "confirmed", 0) == 0,
               qPrintable(QString::number(field.row) + ": " + QString::fromStdString(s.Finding(field.row))));
    }
    QCOMPARE(s.Finding(21), std::string("moved another field (row 26 Low Level)"));
    QCOMPARE(s.editor.model.SyxGrid.RowBackground(21), std::optional<WinColour>(kProblemRow));
    QCOMPARE(s.editor.model.SyxGrid.RowBackground(3), std::optional<WinColour>(kConfirmedRow));
    const std::optional<ProgramRecord> after = EditBufferOf(s.standIn.Client());
    QVERIFY(after);
    QVERIFY(*after == *before);

    // The stand-in's own table, loaded into the capture table and applied: the window takes
    // it without a restart.
    s.editor.dialogs.openAnswers.push_back(addresses);
    QTest::mouseClick(s.editor.w->TabSheet10()->Lcmd, Qt::LeftButton);
    QTest::mouseClick(s.panel().ApplyCmd, Qt::LeftButton);
    QCOMPARE(s.editor.dialogs.errors, std::vector<std::string>{});
    QVERIFY2(s.Status().startsWith(QStringLiteral("Applied 4 addresses and 0 field places; the old table is kept as "
                                                  "Data2 ")),
             qPrintable(s.Status()));
    Table shipped = NewDefinitionTable();
    LoadTableFile(shipped, copy.data / "Data2.dat");
    QCOMPARE(s.editor.model.Datagrid.Cell(DefCol::Address1, 21), shipped.Cell(DefCol::Address1, 26));

    s.editor.dialogs.confirmAnswers.push_back(true);  // the capture table holds the applied table
    QVERIFY2(s.Check(), qPrintable(s.Status()));
    QVERIFY2(s.Status().startsWith(QStringLiteral("229 of 229 confirmed;")), qPrintable(s.Status()));
    QVERIFY(EditBufferOf(s.standIn.Client()) == before);
  }
};

QTEST_MAIN(AddressesJackTest)
#include "AddressesJackTest.moc"
