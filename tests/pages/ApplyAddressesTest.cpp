// "Apply To Definition Table" in the window: a capture table whose tables would not pass the
// data check changes no file and nothing in the window; one that passes is written, the old
// files kept under dated names, and the window sends with the new addresses and places at once.
#include <QtTest>

#include "EditorWindow.h"
#include "ListTables.h"
#include "RecordSound.h"
#include "AddressCheck.h"
#include "RowStatus.h"
#include "RowStatusTip.h"
#include "TableFile.h"

using namespace vexmora;

namespace {

// Rows 21 and 26 (High and Low Level, both 0..127 in a byte of their own).
constexpr int kHigh = 21, kLow = 26;

struct Applying {
  test::EditorWindow e;
  std::filesystem::path data = e.programDir / "Data";
  Table Datagrid = NewDefinitionTable();
  RecordLayout layout;

  Applying() : e(false) { Read(); }
  explicit Applying(test::EditorWindow::Installed installed) : e(installed, false) { Read(); }
  explicit Applying(test::WindowSetup setup) : e(std::move(setup)) { Read(); }
  void Read() {
    LoadTableFile(Datagrid, data / "Data2.dat");
    layout = LayoutOf(e.model);
  }
  AddressPanel& panel() { return *e.w->midiPage()->Addresses; }
  // Applies High and Low Level with each other's addresses and places, which passes the check.
  void ApplySwapped() {
    Capture(kHigh, kLow);
    Capture(kLow, kHigh);
    QTest::mouseClick(panel().ApplyCmd, Qt::LeftButton);
    QCOMPARE(e.dialogs.errors, std::vector<std::string>{});
  }
  // A capture row for definition row `row`, with the address and the field place of row `from`.
  void Capture(int row, int from) {
    Table& SyxGrid = e.model.SyxGrid;
    const int c = SyxGrid.RowCount();
    SyxGrid.SetRowCount(c + 1);
    for (int col : {DefCol::Nr, DefCol::Name}) SyxGrid.SetCell(col, c, Datagrid.Cell(col, row));
    for (int col : {DefCol::Address1, DefCol::Address2}) SyxGrid.SetCell(col, c, Datagrid.Cell(col, from));
    const RecordField& field = *layout.ForRow(from);
    SyxGrid.SetCell(CaptureCol::Byte, c, std::to_string(field.byte));
    SyxGrid.SetCell(CaptureCol::Bit, c, std::to_string(field.bit));
    SyxGrid.SetCell(CaptureCol::Bits, c, std::to_string(field.bits));
  }
  std::vector<std::string> Kept() { return KeptIn(data); }
  QString StatusLine() { return panel().RowStatusLine->text(); }
  // The Edit Sound tip over row `row`'s cells.
  QString Tip(int row) {
    TableModel& table = *e.w->editSoundPage()->InputGridView->tableModel();
    return table.data(table.index(table.ModelRow(row), 1), Qt::ToolTipRole).toString();
  }
  QString AddressOf(int row) {
    return QString::fromStdString("Address " + Datagrid.Cell(DefCol::Address1, row) + " " +
                                  Datagrid.Cell(DefCol::Address2, row) + ": ");
  }
  static std::vector<std::string> KeptIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("Data2 ", 0) == 0 || name.rfind("Record ", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace

class ApplyAddressesTest : public QObject {
  Q_OBJECT
 private slots:
  void aTableThatFailsTheDataCheckChangesNothing() {
    Applying a;
    const std::string definitions = test::ReadBytes(a.data / "Data2.dat");
    const std::string layout = test::ReadBytes(a.data / "Record.dat");
    a.Capture(kHigh, kLow);  // Low Level's address and bits twice
    QTest::mouseClick(a.panel().ApplyCmd, Qt::LeftButton);
    QCOMPARE(a.e.dialogs.errors.size(), size_t(1));
    const std::string& error = a.e.dialogs.errors.front();
    QVERIFY2(error.rfind("Nothing was applied: the tables would not pass the data check.\n", 0) == 0, error.c_str());
    QVERIFY2(error.find("the same address as row") != std::string::npos, error.c_str());
    QCOMPARE(test::ReadBytes(a.data / "Data2.dat"), definitions);
    QCOMPARE(test::ReadBytes(a.data / "Record.dat"), layout);
    QCOMPARE(a.Kept(), std::vector<std::string>{});
    QCOMPARE(a.e.model.Datagrid.Cell(DefCol::Address1, kHigh), a.Datagrid.Cell(DefCol::Address1, kHigh));
  }

  void aTableThatPassesIsWrittenKeptAndTakenWithoutARestart() {
    Applying a;
    const std::string definitions = test::ReadBytes(a.data / "Data2.dat");
    const std::string layout = test::ReadBytes(a.data / "Record.dat");
    a.ApplySwapped();
    const std::vector<std::string> kept = a.Kept();
    QCOMPARE(kept.size(), size_t(2));
    QCOMPARE(test::ReadBytes(a.data / kept[0]), definitions);
    QCOMPARE(test::ReadBytes(a.data / kept[1]), layout);
    QCOMPARE(a.panel().CheckStatus->text(),
             QString::fromStdString("Applied 2 addresses and 2 field places; the old tables are kept as " + kept[0] +
                                    " and " + kept[1] + "."));
    // The window's tables are the new ones: the model's rows and its layout, read again.
    for (auto [row, from] : {std::pair{kHigh, kLow}, std::pair{kLow, kHigh}}) {
      QCOMPARE(a.e.model.Datagrid.Cell(DefCol::Address1, row), a.Datagrid.Cell(DefCol::Address1, from));
      QCOMPARE(LayoutOf(a.e.model).ForRow(row)->byte, a.layout.ForRow(from)->byte);
    }
    // Applying the same again finds nothing to write.
    QTest::mouseClick(a.panel().ApplyCmd, Qt::LeftButton);
    QVERIFY(a.panel().CheckStatus->text().startsWith(QStringLiteral("Nothing to apply")));
    QCOMPARE(a.Kept().size(), size_t(2));
  }

  // An installed program's shipped tables stay as they are: the result is the user's copy, read
  // from then on; a later apply keeps the user's copy it replaces.
  void anInstalledProgramWritesTheUsersCopyAndKeepsTheShippedTables() {
    Applying a{test::EditorWindow::Installed{}};
    const std::filesystem::path mine = a.e.userDir / "Data";
    const std::string definitions = test::ReadBytes(a.data / "Data2.dat");
    const std::string layout = test::ReadBytes(a.data / "Record.dat");
    a.ApplySwapped();
    QCOMPARE(test::ReadBytes(a.data / "Data2.dat"), definitions);
    QCOMPARE(test::ReadBytes(a.data / "Record.dat"), layout);
    QCOMPARE(a.Kept(), std::vector<std::string>{});
    QCOMPARE(Applying::KeptIn(mine), std::vector<std::string>{});
    QCOMPARE(a.panel().CheckStatus->text(), QString::fromStdString("Applied 2 addresses and 2 field places in " +
                                                                   mine.string() +
                                                                   "; the shipped tables stay as they were."));
    QCOMPARE(a.e.model.Data.File("Data2.dat"), mine / "Data2.dat");
    QCOMPARE(a.e.model.Datagrid.Cell(DefCol::Address1, kHigh), a.Datagrid.Cell(DefCol::Address1, kLow));
    QCOMPARE(LayoutOf(a.e.model).ForRow(kHigh)->byte, a.layout.ForRow(kLow)->byte);

    const std::string learnt = test::ReadBytes(mine / "Data2.dat");
    a.Capture(kHigh, kHigh);
    a.Capture(kLow, kLow);
    QTest::mouseClick(a.panel().ApplyCmd, Qt::LeftButton);
    QCOMPARE(a.e.dialogs.errors, std::vector<std::string>{});
    const std::vector<std::string> kept = Applying::KeptIn(mine);
    QCOMPARE(kept.size(), size_t(2));
    QCOMPARE(test::ReadBytes(mine / kept[0]), learnt);
    QCOMPARE(a.e.model.Datagrid.Cell(DefCol::Address1, kHigh), a.Datagrid.Cell(DefCol::Address1, kHigh));
  }
  // The rows an apply changed are learnt from then on: the MIDI page's line counts them, their
  // tips on Edit Sound say since when, and so does the next start on the same folder.
  void theRowsAppliedAreLearntOnTheLineInTheirTipsAndAtTheNextStart() {
    Applying a;
    const int values = static_cast<int>(ValueRows(a.Datagrid).size());
    QCOMPARE(a.StatusLine(), QStringLiteral("Addresses: 0 confirmed, 0 learnt, %1 guessed").arg(values));
    QCOMPARE(a.Tip(kHigh), a.AddressOf(kHigh) + "a guess as shipped (provisional)");
    a.ApplySwapped();
    // The list is kept by the rows' names, which rows of other groups share: the line counts
    // every value row of those names.
    for (int row : {kHigh, kLow})
      QCOMPARE(StatusOfRow(a.e.model.AddressStatus, a.Datagrid, row).kind, RowStatusKind::Learnt);
    QCOMPARE(a.e.model.AddressStatus.size(), size_t(2));
    const QString learnt = QString::fromStdString("Addresses: " + RowStatusSummary(a.Datagrid, a.e.model.AddressStatus));
    QVERIFY2(learnt.startsWith("Addresses: 0 confirmed, ") && !learnt.contains(" 0 learnt"), qPrintable(learnt));
    QCOMPARE(a.StatusLine(), learnt);
    // Row 21 has row 26's address now.
    const QString since = QString::fromStdString(SinceShown(StatusOfRow(a.e.model.AddressStatus, a.Datagrid, kHigh).since));
    QCOMPARE(a.Tip(kHigh), a.AddressOf(kLow) + "learnt on " + since);
    QVERIFY2(since.size() == 16, qPrintable(since));  // "2026-12-22 14:12"
    QCOMPARE(a.Tip(1), QString());                    // a group row has no address
    a.e.w.reset();
    a.e.Open();
    QCOMPARE(a.StatusLine(), learnt);
    QCOMPARE(a.Tip(kLow), a.AddressOf(kHigh) + "learnt on " + since);
    QCOMPARE(a.e.dialogs.errors, std::vector<std::string>{});
  }

  // A status list that does not read is said once, at the start, and set aside; the rows count
  // as guesses, and the next apply writes a new list.
  void aStatusListThatDoesNotReadIsSaidSetAsideAndReplacedByTheNextApply() {
    const std::string damaged = "Row\tStatus\tSince\t\r\nHold\tsure\t\t\r\n";
    Applying a(test::WindowSetup{.prepare = [&](const std::filesystem::path& user) {
                                   test::WriteBytes(user / "Data" / kRowStatusFile, damaged);
                                 },
                                 .connect = false});
    test::EditorWindow& e = a.e;
    const std::filesystem::path file = e.programDir / "Data" / kRowStatusFile;
    QCOMPARE(e.dialogs.errors.size(), size_t(1));
    const std::string& error = e.dialogs.errors.front();
    QVERIFY2(error.find(file.string() + " line 2: ") != std::string::npos, error.c_str());
    QVERIFY2(error.find("It was set aside as " + file.string() + ".bad; every address counts as a guess") !=
                 std::string::npos,
             error.c_str());
    QCOMPARE(test::ReadBytes(file.string() + ".bad"), damaged);
    QVERIFY(!std::filesystem::exists(file));
    QVERIFY(a.StatusLine().startsWith("Addresses: 0 confirmed, 0 learnt, "));
    e.dialogs.errors.clear();
    a.ApplySwapped();
    QCOMPARE(ReadRowStatuses(e.model.Data).size(), size_t(2));
    QCOMPARE(a.StatusLine(), QString::fromStdString("Addresses: " + RowStatusSummary(a.Datagrid, e.model.AddressStatus)));
    QCOMPARE(test::ReadBytes(file.string() + ".bad"), damaged);
  }
};

QTEST_MAIN(ApplyAddressesTest)
#include "ApplyAddressesTest.moc"
