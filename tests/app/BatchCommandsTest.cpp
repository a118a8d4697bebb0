// "RND List", "RND In", the clean-up list and undo in the window on the shipped data, with a
// fixed seed, scripted dialogs and a recording output port.
#include <QMessageBox>
#include <QtTest>
#include <algorithm>
#include <fstream>
#include <memory>
#include <set>

#include "EditorWindow.h"
#include "ListTables.h"
#include "MainWindow.h"
#include "ParameterTables.h"
#include "QtDialogs.h"
#include "QtText.h"
#include "RealErrorBoxes.h"

using namespace vexmora;
namespace fs = std::filesystem;

namespace {

struct Editor : test::EditorWindow {
  explicit Editor(bool connect = true) : test::EditorWindow(false) {
    w->SetSeedSource([] { return 4242u; });
    if (connect) Connect();
  }
  std::vector<std::string> Inputs() {
    std::vector<std::string> v;
    for (int r = 1; r <= N(); ++r) v.push_back(w->model().InputGrid.Cell(EditCol::Input, r));
    return v;
  }
  void AllOn() {
    w->V()->setCurrentWidget(w->TabSheet2());
    w->TabSheet2()->PageControl1->setCurrentIndex(5);
    QTest::mouseClick(w->TabSheet2()->Box(26), Qt::LeftButton, {}, QPoint(6, 8));
  }
  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

}  // namespace

class BatchCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void undoRightAfterConnectingChangesNothing() {
    Editor e;
    QVERIFY(e.w->Undo1()->isEnabled());
    e.w->Undo1()->trigger();
    QVERIFY(!e.w->Undo1()->isEnabled());
    QVERIFY(e.midOut.sent.empty());
    QVERIFY(e.dialogs.errors.empty());
  }

  void rndListSendsEveryEntryAndUndoPutsEverythingBack() {
    Editor e;
    const auto before = e.Inputs();
    e.Click(e.w->TabSheet2()->Button3);  // all entries off: nothing changes
    QVERIFY(e.midOut.sent.empty());
    QCOMPARE(e.w->windowTitle(), QString("Ready..."));
    e.AllOn();
    e.Click(e.w->TabSheet2()->Button3);
    QVERIFY(e.dialogs.errors.empty());
    QCOMPARE(int(e.midOut.sent.size()), e.ValueRows());
    QVERIFY(e.Inputs() != before);
    for (int r = 1; r <= e.N(); ++r) {
      if (!CarriesValue(e.w->model().InputGrid, r)) continue;
      const int v = std::stoi(e.w->model().InputGrid.Cell(EditCol::Input, r));
      QVERIFY(v >= std::stoi(e.w->model().Datagrid.Cell(DefCol::Low, r)) &&
              v <= std::stoi(e.w->model().Datagrid.Cell(DefCol::High, r)));
      QCOMPARE(e.w->model().RndGrid.Cell(RndCol::Inp, r), e.w->model().InputGrid.Cell(EditCol::Input, r));
    }
    e.midOut.sent.clear();
    e.w->Undo1()->trigger();
    QCOMPARE(e.Inputs(), before);
    QCOMPARE(int(e.midOut.sent.size()), e.ValueRows());
    QVERIFY(!e.w->Undo1()->isEnabled());
    QCOMPARE(e.w->windowTitle(), QString("Ready..."));  // undo leaves the caption alone
  }

  void undoAfterLoadingASoundGoesBackToBeforeRndIn() {
    Editor e;
    e.AllOn();
    const auto before = e.Inputs();
    e.w->TabSheet2()->spcmd->setValue(10);
    e.Click(e.w->TabSheet2()->Button2);
    QCOMPARE(e.w->windowTitle(), QString("Ready..."));
    e.w->InitFile1()->trigger();
    e.w->Undo1()->trigger();
    QCOMPARE(e.Inputs(), before);
  }

  // "RND %" runs with the box's chance: at 0 % it sends nothing, at 100 % what "RND List"
  // sends with the same seed, in between a part of the entries; each run can be undone. A
  // typed percentage counts before the box takes it and is kept for the next start.
  void rndPercentRunsWithTheChanceInItsBox() {
    Editor e;
    RandomPage* page = e.w->TabSheet2();
    QCOMPARE(page->ChanceBox->value(), 20);
    QCOMPARE(page->ChanceBox->maximum(), 100);
    e.AllOn();
    const auto before = e.Inputs();
    e.Click(page->Button3);
    const auto listSent = e.midOut.sent;
    const auto listInputs = e.Inputs();
    e.w->Undo1()->trigger();
    e.midOut.sent.clear();

    page->ChanceBox->setValue(0);
    e.Click(page->ChanceButton);
    QVERIFY(e.midOut.sent.empty());
    QCOMPARE(e.Inputs(), before);
    QCOMPARE(e.w->windowTitle(), QString("Ready..."));
    QCOMPARE(e.w->model().UndoKind, std::string("rndgrid"));

    page->ChanceBox->setValue(100);
    e.Click(page->ChanceButton);
    QVERIFY(e.dialogs.errors.empty());
    QCOMPARE(e.midOut.sent, listSent);
    QCOMPARE(e.Inputs(), listInputs);
    e.w->Undo1()->trigger();
    QCOMPARE(e.Inputs(), before);
    e.midOut.sent.clear();

    page->ChanceBox->setFocus();
    page->ChanceBox->selectAll();
    QTest::keyClicks(page->ChanceBox, "30");
    QCOMPARE(page->Chance(), 30);
    e.Click(page->ChanceButton);
    const int sent = int(e.midOut.sent.size());
    QVERIFY(sent > e.ValueRows() / 10 && sent < e.ValueRows() / 2);
    QCOMPARE(QSettings("Vexmora", "Vexmora Editor").value("random/chance").toInt(), 30);
    e.w.reset();
    e.Open();
    QCOMPARE(e.w->TabSheet2()->ChanceBox->value(), 30);
  }

  void rndListThenCleanUpThenUndoRestoresOnlyTheCleanUp() {
    Editor e;
    e.AllOn();
    e.Click(e.w->TabSheet2()->Button3);
    const auto randomized = e.Inputs();
    // Add row 21 ("High Level", 0..127) from the edit table's pop-up menu.
    e.w->V()->setCurrentWidget(e.w->TabSheet1());
    GridView* grid = e.w->TabSheet1()->InputGridView;
    const QModelIndex cell = grid->model()->index(20, EditCol::Input);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QCOMPARE(e.w->model().CurParamRow, 21);
    const QModelIndex other = grid->model()->index(22, EditCol::Function);
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualRect(other).center());
    QCOMPARE(e.w->model().CurParamRow, 21);  // the right click does not move the current row
    e.w->AddToCleanUp1()->trigger();
    QCOMPARE(e.w->model().cleangrid.Cell(CleanCol::Number, 1), std::string("21"));
    QCOMPARE(e.w->model().cleangrid.RowCount(), 3);
    e.w->model().cleangrid.SetCell(CleanCol::Inp, 1, "64");
    e.midOut.sent.clear();
    e.Click(e.w->TabSheet8()->Button4);
    QCOMPARE(e.w->windowTitle(), QString("Ready"));
    QCOMPARE(e.midOut.sent.size(), size_t(1));
    QCOMPARE(e.w->model().InputGrid.Cell(EditCol::Input, 21), std::string("64"));
    e.w->Undo1()->trigger();
    QCOMPARE(e.Inputs(), randomized);
    QCOMPARE(e.midOut.sent.size(), size_t(2));
  }

  // A key that takes the value out of the range is refused: the error box says why, and the
  // entry goes back to what it held before that key.
  void typedCleanUpValuesAreCheckedOnEveryKey() {
    Editor e;
    e.w->model().cleangrid.SetCell(CleanCol::Number, 1, "21");
    e.w->model().cleangrid.SetCell(CleanCol::Function, 1, "High Level");
    e.w->model().cleangrid.SetCell(CleanCol::Values, 1, "0...127");
    e.w->model().cleangrid.AppendRow();
    e.w->V()->setCurrentWidget(e.w->TabSheet8());
    GridView* grid = e.w->TabSheet8()->cleangridView;
    const QModelIndex cell = grid->model()->index(0, CleanCol::Inp);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QCOMPARE(e.w->model().CurCleanRow, 1);
    QTest::keyClick(grid, Qt::Key_2);
    QTest::keyClicks(QApplication::focusWidget(), "00");
    QTRY_COMPARE(e.dialogs.errors, std::vector<std::string>{"Entry 1 (High Level): '200' is outside 0...127"});
    QCOMPARE(e.w->model().cleangrid.Cell(CleanCol::Inp, 1), std::string("20"));
    QCOMPARE(e.w->model().cleangrid.Cell(CleanCol::Selected, 1), std::string("20"));
    QCOMPARE(e.w->TabSheet8()->cellDelegate()->openEditor()->text(), QString("20"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QCOMPARE(e.w->model().cleangrid.Cell(CleanCol::Inp, 1), std::string("0"));  // emptied: "0" again
    QTest::keyClicks(QApplication::focusWidget(), "77");
    QCOMPARE(e.w->model().cleangrid.Cell(CleanCol::Selected, 1), std::string("077"));
    QCOMPARE(e.dialogs.errors.size(), size_t(1));
    QVERIFY(e.midOut.sent.empty());
  }

  // A list file may hold anything: "CleanUp" checks every entry first and, on one outside
  // its range, changes, sends and records nothing; the earlier randomize can still be undone.
  void cleanUpRefusesAListWithAValueOutsideTheRange() {
    Editor e;
    e.AllOn();
    e.Click(e.w->TabSheet2()->Button3);
    const auto randomized = e.Inputs();
    const fs::path file = e.dir / "myCleanup" / "bad.cln";
    {
      std::ofstream out(file, std::ios::binary);
      out << "Number\tFunction\tValues\tInp\tSelected\t\r\n21\tHigh Level\t0...127\t64\t64\t\r\n"
             "21\tHigh Level\t0...127\t150\t150\t\r\n\t\t\t\t\t\r\n";
    }
    e.dialogs.openAnswers.push_back(file);
    e.w->LoadCleanup1()->trigger();
    e.midOut.sent.clear();
    const QString caption = e.w->windowTitle();
    e.Click(e.w->TabSheet8()->Button4);
    QCOMPARE(e.dialogs.errors,
             std::vector<std::string>{"Entry 2 (High Level): '150' is outside 0...127; nothing was changed or sent."});
    QVERIFY(e.midOut.sent.empty());
    QCOMPARE(e.Inputs(), randomized);
    QCOMPARE(e.w->model().cleangrid.Cell(CleanCol::Inp, 2), std::string("150"));
    QCOMPARE(e.w->windowTitle(), caption);
    QCOMPARE(e.w->model().UndoKind, std::string("rndgrid"));
    e.w->Undo1()->trigger();
    QCOMPARE(e.w->model().RndGrid.Cell(RndCol::Inp, 21), std::string("0"));
  }

  // In the real error box: it opens once the key event is over (opened inside it, the box
  // took the focus from the cell editor, which was freed while its event was still being
  // handled); the editor closes on losing the focus and keeps the value before the refused key.
  void aRefusalInTheRealErrorBoxLeavesTheValueBeforeTheKey() {
    test::RealErrorBoxes dialogs;
    test::EditorWindow e({.inputs = {}, .outputs = {}, .dialogs = &dialogs, .connect = false});
    MainWindow& w = *e.w;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.model().CurParamRow = 21;
    w.AddToCleanUp1()->trigger();
    w.V()->setCurrentWidget(w.TabSheet8());
    GridView* grid = w.TabSheet8()->cleangridView;
    const QModelIndex cell = grid->model()->index(0, CleanCol::Inp);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QTest::keyClick(grid, Qt::Key_2);
    QTest::keyClicks(QApplication::focusWidget(), "00");
    QTRY_COMPARE(dialogs.shown, std::vector<std::string>{"Entry 1 (High Level): '200' is outside 0...127"});
    QTRY_VERIFY(!w.TabSheet8()->cellDelegate()->openEditor());
    QCOMPARE(w.model().cleangrid.Cell(CleanCol::Inp, 1), std::string("20"));
  }

  // The same for the edit table: a value that cannot be sent, typed into a cell.
  void anErrorWhileTypingInTheEditTableShowsInTheRealErrorBox() {
    test::RealErrorBoxes dialogs;
    test::EditorWindow e({.dialogs = &dialogs});  // connected to the one device
    MainWindow& w = *e.w;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const test::FakeMidiOutput& midOut = e.midOut;
    w.model().Datagrid.SetCell(DefCol::Address1, 4, "0080");  // Drum Kit, an address that needs 8 bits
    w.V()->setCurrentWidget(w.TabSheet1());
    GridView* grid = w.TabSheet1()->InputGridView;
    const QModelIndex cell = grid->model()->index(grid->tableModel()->ModelRow(4), EditCol::Input);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QTest::keyClick(grid, Qt::Key_5);
    QTRY_COMPARE(dialogs.shown.size(), size_t(1));
    QVERIFY(QString::fromStdString(dialogs.shown[0]).startsWith("Row 4 (Drum Kit): address 0080 0000"));
    QVERIFY(midOut.sent.empty());
    QTRY_VERIFY(!w.TabSheet1()->cellDelegate()->openEditor());
    QCOMPARE(w.model().InputGrid.Cell(EditCol::Input, 4), std::string("5"));
  }

  void cleanUpWorksWhileDisconnectedAndItsSendFails() {
    Editor e(false);
    QVERIFY(e.w->TabSheet8()->isEnabled());
    e.w->model().cleangrid.SetCell(CleanCol::Number, 1, "21");
    e.w->model().cleangrid.SetCell(CleanCol::Inp, 1, "5");
    e.w->model().cleangrid.AppendRow();
    e.Click(e.w->TabSheet8()->Button4);
    QCOMPARE(e.dialogs.errors, std::vector<std::string>{"The MIDI output device is not open."});
    QCOMPARE(e.w->windowTitle(), QString("Cleaning..."));
    QCOMPARE(e.w->model().InputGrid.Cell(EditCol::Input, 21), std::string("5"));
  }

  void cleanUpListsLoadAndSave() {
    Editor e;
    AddToCleanUpRow(e, 21);
    const fs::path file = e.dir / "myCleanup" / "mine.cln";
    e.dialogs.saveAnswers.push_back(file);
    e.w->SaveCleanup1()->trigger();
    QCOMPARE(e.dialogs.saveRequests.back().folder, e.dir / "myCleanup");
    QVERIFY(fs::exists(file));
    e.dialogs.saveAnswers.push_back(file);
    e.dialogs.confirmAnswers.push_back(false);
    e.w->SaveCleanup1()->trigger();
    QCOMPARE(e.dialogs.questions.back(), "Do you really want to overwrite " + file.string() + "?");
    Editor f;
    fs::copy(file, f.dir / "myCleanup" / "mine.cln");
    f.dialogs.openAnswers.push_back(f.dir / "myCleanup" / "mine.cln");
    f.w->LoadCleanup1()->trigger();
    QCOMPARE(f.w->model().cleangrid.Cell(CleanCol::Number, 1), std::string("21"));
    QCOMPARE(f.w->model().cleangrid.RowCount(), 3);
  }

  void theSpreadIsBroughtIntoRangeAndTextReadsAsZero() {
    Editor e;
    QSpinBox* spread = e.w->TabSheet2()->spcmd;
    QCOMPARE(spread->minimum(), 0);
    QCOMPARE(spread->maximum(), 50);
    e.w->V()->setCurrentWidget(e.w->TabSheet2());
    spread->setFocus();
    spread->selectAll();
    QTest::keyClicks(spread, "99");
    e.w->TabSheet2()->Button2->setFocus();  // the box keeps its value within 0 to 50
    QVERIFY(spread->value() <= 50);
    QCOMPARE(e.w->TabSheet2()->Spread(), spread->value());
    spread->findChild<QLineEdit*>()->setText("");
    QCOMPARE(e.w->TabSheet2()->Spread(), 0);
  }

 private:
  static void AddToCleanUpRow(Editor& e, int row) {
    e.w->model().CurParamRow = row;
    e.w->AddToCleanUp1()->trigger();
  }
};

QTEST_MAIN(BatchCommandsTest)
#include "BatchCommandsTest.moc"
