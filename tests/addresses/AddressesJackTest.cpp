// The editor's window checks its addresses against the stand-in on the test run's JACK
// server, the stand-in answering to addresses that differ from the shipped table: the check
// names exactly those rows and leaves the stand-in's sound as it was; once the stand-in's
// table is applied, every address is confirmed, as it is in another folder that imports the
// table exported from the first.
#include <QtTest>

#include <map>
#include <optional>

#include "AddressEdits.h"
#include "AddressFile.h"
#include "CheckTable.h"
#include "DataCopy.h"
#include "InstrumentClient.h"
#include "IntegerText.h"
#include "JackEditor.h"
#include "JackQuery.h"
#include "RowHeadings.h"
#include "LearnTable.h"
#include "ParameterTables.h"
#include "ProgramDump.h"
#include "RecordSound.h"
#include "RowStatus.h"
#include "StandInProcess.h"
#include "StandIn.h"
#include "SysExBytes.h"
#include "TableFile.h"

using namespace vexmora;
using namespace std::chrono_literals;

namespace {

// The stand-in's edit buffer, as its answer to a dump request.
std::optional<ProgramRecord> EditBufferOf(const std::string& standIn) { return test::EditBufferOf("Addresses Test", standIn); }

// The shipped definition table with the addresses of some pairs of rows swapped and others
// given new ones.
std::filesystem::path OtherAddresses(const test::DataCopy& copy, const std::vector<std::pair<int, int>>& swapped,
                                     const std::vector<std::pair<int, std::string>>& readdressed = {}) {
  Table table = NewDefinitionTable();
  LoadTableFile(table, copy.data / "Data2.dat");
  for (auto [a, b] : swapped) test::SwapAddresses(table, a, b);
  for (const auto& [row, id] : readdressed) test::Readdress(table, row, id, "0000");
  const std::filesystem::path file = copy.dir / "addresses.dat";
  SaveTableFile(table, file);
  return file;
}

struct Session {
  std::optional<test::StandInProcess> own;
  test::StandInProcess& standIn;
  test::JackEditor editor;
  explicit Session(const std::vector<std::string>& options) : own(std::in_place, options), standIn(*own) {}
  // A window of its own on a stand-in that outlives it, as another folder meets the same instrument.
  explicit Session(test::StandInProcess& shared) : standIn(shared) {}
  bool Connect() {
    if (!standIn.Ready()) return false;
    const int index = editor.IndexOf(QString::fromStdString(standIn.Client()));
    if (index < 0) return false;
    editor.Choose(index);
    editor.ClickConnect();
    // What the stand-in sends before the connection is in JACK's graph reaches no one.
    return editor.w->midiPage()->ConnectChk->isChecked() &&
           test::WaitForConnections(standIn.Client() + ":MIDI Out", 1, std::chrono::seconds(20)) > 0;
  }
  AddressPanel& panel() { return *editor.w->midiPage()->Addresses; }
  QString Status() { return panel().CheckStatus->text(); }
  // Clicks "Check Addresses" and waits for its summary.
  bool Check() {
    QTest::mouseClick(panel().CheckCmd, Qt::LeftButton);
    return QTest::qWaitFor([&] { return !panel().Busy(); }, 60000) && Status().contains(QStringLiteral(" confirmed"));
  }
  const std::string& Finding(int row) { return editor.model.SyxGrid.Cell(CaptureCol::Check, row); }
  QString Report() { return panel().LearnReport->text(); }
  QString Pace() { return editor.w->midiPage()->MidiPace->text(); }
  QString RowStatus() { return panel().RowStatusLine->text(); }
  // The line as the model's list gives it; the list is kept by the rows' names.
  QString Counted() {
    return QString::fromStdString("Addresses: " + RowStatusSummary(editor.model.Datagrid, editor.model.AddressStatus));
  }
  // Whether every row the check found at its place counts as confirmed.
  bool ConfirmedKept() {
    for (int r = 1; r <= editor.model.SyxGrid.LastRow(); ++r)
      if (Finding(r) == "confirmed" &&
          StatusOfRow(editor.model.AddressStatus, editor.model.Datagrid, r).kind != RowStatusKind::Confirmed)
        return false;
    return true;
  }
};

const QString kAnswersPace = QStringLiteral("Output: waiting for the instrument's answers");

// Moves the stand-in's fields of some rows of OSC1 Multisample elsewhere in its record.
void MoveFields(test::DataCopy& copy) {
  copy.EditLayout([](Table& t) { test::MoveOsc1Fields(t); });
}

}  // namespace

class AddressesJackTest : public QObject {
  Q_OBJECT
 private slots:
  void theCheckNamesTheRowsThatDifferAndAfterApplyAllAreConfirmed() {
    test::DataCopy copy;
    const std::vector<std::pair<int, int>> swapped = {{21, 26}, {5, 6}};
    const std::filesystem::path addresses = OtherAddresses(copy, swapped);
    Session s({"--addresses", addresses.string()});
    QVERIFY(s.standIn.Ready());
    s.standIn.Type("program 7");
    QVERIFY(s.standIn.Process().WaitForLineStarting("-> F0 42 30 50 40 00", 20s));
    const std::optional<ProgramRecord> before = EditBufferOf(s.standIn.Client());
    QVERIFY(before);
    QVERIFY(s.Connect());

    QVERIFY2(s.Check(), qPrintable(s.Status()));
    QCOMPARE(s.Status(), QStringLiteral("225 of 229 confirmed; 138 parameters the dump does not carry were not "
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
    // What the check confirmed is kept, whether or not anything is applied.
    QVERIFY(s.ConfirmedKept());
    QVERIFY2(s.RowStatus().endsWith(" guessed") && s.RowStatus().contains(" confirmed, 0 learnt, "), qPrintable(s.RowStatus()));
    QCOMPARE(s.RowStatus(), s.Counted());

    // The stand-in's own table, loaded into the capture table and applied: the window takes
    // it without a restart.
    s.editor.dialogs.openAnswers.push_back(addresses);
    QTest::mouseClick(s.editor.w->midiPage()->Lcmd, Qt::LeftButton);
    QTest::mouseClick(s.panel().ApplyCmd, Qt::LeftButton);
    QCOMPARE(s.editor.dialogs.errors, std::vector<std::string>{});
    QVERIFY2(s.Status().startsWith(QStringLiteral("Applied 4 addresses and 0 field places; the old table is kept as "
                                                  "Data2 ")),
             qPrintable(s.Status()));
    Table shipped = NewDefinitionTable();
    LoadTableFile(shipped, copy.data / "Data2.dat");
    QCOMPARE(s.editor.model.Datagrid.Cell(DefCol::Address1, 21), shipped.Cell(DefCol::Address1, 26));
    for (int row : {5, 6, 21, 26})
      QCOMPARE(StatusOfRow(s.editor.model.AddressStatus, shipped, row).kind, RowStatusKind::Learnt);
    QCOMPARE(s.RowStatus(), s.Counted());

    s.editor.dialogs.confirmAnswers.push_back(true);  // the capture table holds the applied table
    QVERIFY2(s.Check(), qPrintable(s.Status()));
    QVERIFY2(s.Status().startsWith(QStringLiteral("229 of 229 confirmed;")), qPrintable(s.Status()));
    QVERIFY(EditBufferOf(s.standIn.Client()) == before);
    QVERIFY(s.ConfirmedKept());
    const QString confirmed = s.Counted();
    QVERIFY2(confirmed.contains(" confirmed, 0 learnt, "), qPrintable(confirmed));
    QCOMPARE(s.RowStatus(), confirmed);

    // The next start on the same folder reads the status with the tables.
    s.editor.w.reset();
    s.editor.Open();
    QCOMPARE(s.RowStatus(), confirmed);
    QCOMPARE(s.editor.dialogs.errors, std::vector<std::string>{});
  }

  // A table shared as a file: checked and applied in one folder and exported there, then
  // imported into a fresh copy of the shipped folder, where the rows take the file's status and
  // the check against the same instrument confirms every row the dump carries, for good.
  void anImportedTableIsConfirmedByTheCheckInAnotherFolder() {
    test::DataCopy copy;
    const std::filesystem::path addresses = OtherAddresses(copy, {{21, 26}, {5, 6}});
    test::StandInProcess standIn({"--addresses", addresses.string()});
    QVERIFY(standIn.Ready());
    const std::filesystem::path shared = copy.dir / "checked.txt";
    {
      Session a(standIn);
      QVERIFY(a.Connect());
      QVERIFY2(a.Check(), qPrintable(a.Status()));
      QVERIFY2(a.Status().startsWith(QStringLiteral("225 of 229 confirmed;")), qPrintable(a.Status()));
      a.editor.dialogs.openAnswers.push_back(addresses);
      QTest::mouseClick(a.editor.w->midiPage()->Lcmd, Qt::LeftButton);
      QTest::mouseClick(a.panel().ApplyCmd, Qt::LeftButton);
      a.editor.dialogs.saveAnswers.push_back(shared);
      QTest::mouseClick(a.panel().ExportAddressesCmd, Qt::LeftButton);
      QCOMPARE(a.editor.dialogs.errors, std::vector<std::string>{});
      QCOMPARE(a.RowStatus(), QStringLiteral("Addresses: 225 confirmed, 4 learnt, 138 guessed"));
    }
    const AddressFile file = ReadAddressFile(shared);
    std::map<std::string, RowStatus> fileStatus;
    for (const AddressFileRow& row : file.rows) fileStatus[row.Key()] = row.status;

    Session b(standIn);
    const Table& Datagrid = b.editor.model.Datagrid;
    QCOMPARE(b.RowStatus(), QStringLiteral("Addresses: 0 confirmed, 0 learnt, 367 guessed"));
    b.editor.dialogs.openAnswers.push_back(shared);
    b.editor.dialogs.confirmAnswers.push_back(true);
    QTest::mouseClick(b.panel().ImportAddressesCmd, Qt::LeftButton);
    QCOMPARE(b.editor.dialogs.errors, std::vector<std::string>{});
    QCOMPARE(b.editor.dialogs.questions.size(), size_t(1));
    QVERIFY2(b.Status().startsWith(QStringLiteral("Imported checked.txt: 4 addresses and 0 record places;")),
             qPrintable(b.Status()));
    Table own = NewDefinitionTable();
    LoadTableFile(own, addresses);
    for (int r = 1; r <= b.editor.N(); ++r)
      for (int col : {DefCol::Address1, DefCol::Address2}) QCOMPARE(Datagrid.Cell(col, r), own.Cell(col, r));
    for (int r : {5, 6, 21, 26}) {
      const RowStatus imported = StatusOfRow(b.editor.model.AddressStatus, Datagrid, r);
      QCOMPARE(imported.kind, RowStatusKind::Learnt);
      QVERIFY(imported == fileStatus.at(RowKey(Datagrid, r)));
    }
    QCOMPARE(b.RowStatus(), QStringLiteral("Addresses: 0 confirmed, 4 learnt, 363 guessed"));
    QCOMPARE(b.RowStatus(), b.Counted());

    QVERIFY(b.Connect());
    QVERIFY2(b.Check(), qPrintable(b.Status()));
    QVERIFY2(b.Status().startsWith(QStringLiteral("229 of 229 confirmed;")), qPrintable(b.Status()));
    QCOMPARE(b.editor.dialogs.questions.size(), size_t(1));  // the capture table was empty
    for (const RecordField& field : LayoutOf(b.editor.model).fields)
      if (field.InRecord())
        QVERIFY2(b.Finding(field.row).rfind("confirmed", 0) == 0,
                 qPrintable(QString::number(field.row) + ": " + QString::fromStdString(b.Finding(field.row))));
    QVERIFY(b.ConfirmedKept());
    const QString confirmed = QStringLiteral("Addresses: 229 confirmed, 0 learnt, 138 guessed");
    QCOMPARE(b.RowStatus(), confirmed);
    QCOMPARE(b.Counted(), confirmed);

    b.editor.w.reset();
    b.editor.Open();
    QCOMPARE(b.RowStatus(), confirmed);
    QCOMPARE(b.editor.dialogs.errors, std::vector<std::string>{});
  }

  // Learning the rows of OSC1 Multisample from a stand-in that has other addresses and fields
  // for some of them, each moved on its front panel as the prompt asks, ends with the
  // stand-in's addresses and fields; applied, the check confirms every address.
  void learningAGroupTakesTheStandInsAddressesAndPlaces() {
    test::DataCopy copy;
    const std::filesystem::path addresses = OtherAddresses(copy, {{17, 18}, {22, 23}}, {{27, "0110"}, {28, "0111"}});
    MoveFields(copy);
    const StandInSetup setup = LoadStandInSetup(copy.data, addresses, std::nullopt);
    StandIn replica(setup, {});  // follows the stand-in's values, to move each to another
    Session s({"--addresses", addresses.string(), "--data", copy.data.string()});
    QVERIFY(s.Connect());
    QCOMPARE(s.Pace(), QStringLiteral("Output: nothing sent yet"));

    constexpr int kGroup = 16;  // OSC1 Multisample
    const std::vector<int> rows = RowsUnder(s.editor.model.Datagrid, kGroup);
    QCOMPARE(rows.size(), size_t(15));
    std::vector<int> asked;
    QObject::connect(&s.panel(), &AddressPanel::learning, [&](int row) { asked.push_back(row); });
    s.panel().LearnScope->setCurrentIndex(s.panel().LearnScope->findData(kGroup));
    QTest::mouseClick(s.panel().LearnCmd, Qt::LeftButton);
    QVERIFY(s.panel().Busy());
    QTRY_VERIFY2_WITH_TIMEOUT(
        s.panel().LearnPrompt->text().startsWith(
            QStringLiteral("On the instrument: Edit - Basic, OSC - Basic, OSC1 Multisample: High Multisample Bank")),
        qPrintable(s.panel().LearnPrompt->text()), 10000);
    // The stand-in answered the request with its dump.
    QTRY_COMPARE(s.Pace(), kAnswersPace);

    while (s.panel().Busy()) {
      const int row = asked.back();
      const size_t turn = asked.size();
      const QString report = s.Report();
      // A value the row does not hold, near its top, as a user turning a control would leave it.
      const int32_t now = *replica.Value(row);
      const int32_t high = ReadIntegerCell(setup.Datagrid, DefCol::High, row);
      const std::string command = "set " + IntegerText(row) + " " + IntegerText(now != high ? high : high - 1);
      replica.FrontPanel(command);
      s.standIn.Type(command);
      // Settled: the learning waits for the next move (of this row again, or of the next), or is through.
      const auto settled = [&] {
        if (!s.panel().Busy()) return true;
        const bool waitsForAMove = s.panel().LearnPrompt->text().startsWith(QStringLiteral("On the instrument:"));
        return waitsForAMove && (asked.size() > turn || s.Report() != report);
      };
      QVERIFY2(QTest::qWaitFor(settled, 10000), qPrintable(QString::number(row) + ": " + s.Report()));
      QVERIFY2(asked.size() > turn || !s.panel().Busy() || s.Report().startsWith(QStringLiteral("Move it once more")),
               qPrintable(QString::number(row) + ": " + s.Report()));
    }
    QVERIFY2(s.Report().startsWith(QStringLiteral("Learning is through: 15 rows learnt")), qPrintable(s.Report()));
    // Each request was answered with a dump, which no later request waited for in vain.
    QCOMPARE(s.Pace(), kAnswersPace);
    QCOMPARE(s.editor.link.output.Stats().answerTimeouts, uint64_t(0));
    Table ownAddresses = NewDefinitionTable();
    LoadTableFile(ownAddresses, addresses);
    const Table& SyxGrid = s.editor.model.SyxGrid;
    for (int row : rows) {
      const std::string where = "row " + IntegerText(row) + " (" + SyxGrid.Cell(CaptureCol::Check, row) + "):";
      QCOMPARE(SyxGrid.Cell(DefCol::Address1, row), ownAddresses.Cell(DefCol::Address1, row));
      QCOMPARE(SyxGrid.Cell(DefCol::Address2, row), ownAddresses.Cell(DefCol::Address2, row));
      const RecordField& field = *setup.layout.ForRow(row);
      const std::string place = SyxGrid.Cell(CaptureCol::Byte, row) + " " + SyxGrid.Cell(CaptureCol::Bit, row) + " " +
                                SyxGrid.Cell(CaptureCol::Bits, row);
      QCOMPARE((where + " " + place).c_str(),
               (where + " " + IntegerText(field.byte) + " " + IntegerText(field.bit) + " " + IntegerText(field.bits))
                   .c_str());
      QCOMPARE(SyxGrid.RowBackground(row), std::optional<WinColour>(kLearntRow));
    }
    // Kept in SyxData as it went.
    Table kept = NewCaptureTable();
    LoadTableFile(kept, LearnTablePath(s.editor.model.Folders.UserDir));
    QCOMPARE(kept.Cell(DefCol::Address1, 27), std::string("0110"));

    QTest::mouseClick(s.panel().ApplyCmd, Qt::LeftButton);
    QCOMPARE(s.editor.dialogs.errors, std::vector<std::string>{});
    QVERIFY2(s.Status().startsWith(QStringLiteral("Applied 6 addresses and 4 field places;")), qPrintable(s.Status()));
    const std::optional<ProgramRecord> before = EditBufferOf(s.standIn.Client());
    QVERIFY(before);
    s.editor.dialogs.confirmAnswers.push_back(true);  // the learn table gives way to the check's findings
    QVERIFY2(s.Check(), qPrintable(s.Status()));
    QVERIFY2(s.Status().startsWith(QStringLiteral("229 of 229 confirmed;")), qPrintable(s.Status()));
    QVERIFY(EditBufferOf(s.standIn.Client()) == before);
  }

  // A stand-in on other addresses refuses the rows whose address it does not know: a sound sent
  // to it leaves exactly those marked on Edit Sound and named on the MIDI page, whose offer of the
  // check marks them in the check's capture table too.
  void theRowsTheInstrumentRefusesAreMarkedAndNamed() {
    test::DataCopy copy;
    const std::filesystem::path addresses = OtherAddresses(copy, {}, {{26, "1F00"}, {28, "1F01"}});
    Session s({"--addresses", addresses.string()});
    QVERIFY(s.Connect());
    MidiPage& page = *s.editor.w->midiPage();
    QVERIFY(page.RefusalCheckCmd->isHidden());
    s.editor.w->initSoundItem()->trigger();
    const int values = s.editor.ValueRows();
    const auto answered = [&] {
      const OutputStats stats = s.editor.link.output.Stats();
      return stats.sent >= static_cast<uint64_t>(values) && stats.completed + stats.loadErrors == stats.sent;
    };
    QTRY_VERIFY_WITH_TIMEOUT(answered(), 30000);
    QTRY_VERIFY(page.RefusalStatus->toolTip() == QStringLiteral("Refused: 28 Octave, 26 Low Level"));
    QCOMPARE(s.editor.link.output.Stats().loadErrors, uint64_t{2});
    TableModel& edit = *s.editor.w->editSoundPage()->InputGridView->tableModel();
    for (int row = 1; row <= s.editor.N(); ++row) QCOMPARE(edit.HasRowMark(row), row == 26 || row == 28);
    QVERIFY(!page.RefusalCheckCmd->isHidden());

    QTest::mouseClick(page.RefusalCheckCmd, Qt::LeftButton);
    QVERIFY(s.panel().Checking());
    QVERIFY(QTest::qWaitFor([&] { return !s.panel().Busy(); }, 60000));
    QVERIFY2(s.Status().startsWith(QStringLiteral("227 of 229 confirmed;")), qPrintable(s.Status()));
    TableModel& capture = *page.SyxGridView->tableModel();
    for (int row = 1; row <= s.editor.N(); ++row) QCOMPARE(capture.HasRowMark(row), row == 26 || row == 28);
    QVERIFY2(s.Finding(26).find("refused") != std::string::npos, s.Finding(26).c_str());
  }

  // A late instrument is still checked in full; one that falls silent part-way, or goes away,
  // ends the check with an error box, and the page is free again.
  void theCheckCopesWithALateASilentAndAGoneInstrument() {
    {
      Session late({"--answer-delay", "30"});
      QVERIFY(late.Connect());
      QVERIFY2(late.Check(), qPrintable(late.Status()));
      QVERIFY2(late.Status().startsWith(QStringLiteral("229 of 229 confirmed;")), qPrintable(late.Status()));
      QCOMPARE(late.editor.dialogs.errors, std::vector<std::string>{});
    }
    for (const std::vector<std::string>& fault : {std::vector<std::string>{"--answer-first", "40"},
                                                   std::vector<std::string>{"--gone-after", "40"}}) {
      Session s(fault);
      QVERIFY(s.Connect());
      QTest::mouseClick(s.panel().CheckCmd, Qt::LeftButton);
      QVERIFY(s.panel().Busy());
      QTRY_VERIFY_WITH_TIMEOUT(!s.panel().Busy(), 30000);
      QVERIFY2(!s.editor.dialogs.errors.empty(), qPrintable(s.Status()));
      QVERIFY2(!s.Status().contains(QStringLiteral(" confirmed")), qPrintable(s.Status()));
      QVERIFY(!s.panel().LearnCmd->isEnabled() || s.panel().CheckCmd->isEnabled());
    }
  }
};

QTEST_MAIN(AddressesJackTest)
#include "AddressesJackTest.moc"
