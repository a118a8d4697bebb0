// "RND List", "RND In", the clean-up list and undo in the window on the shipped data, with a
// fixed seed, scripted dialogs and a recording output port.
#include <QContextMenuEvent>
#include <QMessageBox>
#include <QtTest>
#include <algorithm>
#include <fstream>
#include <memory>
#include <set>

#include "EditorWindow.h"
#include "ListFiles.h"
#include "ListTables.h"
#include "MainWindow.h"
#include "ParameterTables.h"
#include "ProgramSettings.h"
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
    w->pages()->setCurrentWidget(w->randomPage());
    w->randomPage()->CategoryTabs->setCurrentIndex(5);
    QTest::mouseClick(w->randomPage()->Box(26), Qt::LeftButton, {}, QPoint(6, 8));
  }
  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Clicks the value of parameter row `row` on the Edit Sound page, as a user picks it.
  GridView* ClickEditRow(int row) {
    w->pages()->setCurrentWidget(w->editSoundPage());
    GridView* grid = w->editSoundPage()->InputGridView;
    const QModelIndex cell = grid->model()->index(row - 1, EditCol::Input);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    return grid;
  }
};

}  // namespace

class BatchCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void undoRightAfterConnectingChangesNothing() {
    Editor e;
    QVERIFY(e.w->undoItem()->isEnabled());
    e.w->undoItem()->trigger();
    QVERIFY(!e.w->undoItem()->isEnabled());
    QVERIFY(e.midOut.sent.empty());
    QVERIFY(e.dialogs.errors.empty());
  }

  void rndListSendsEveryEntryAndUndoPutsEverythingBack() {
    Editor e;
    const auto before = e.Inputs();
    e.Click(e.w->randomPage()->RandomizeListButton);  // all entries off: nothing changes
    QVERIFY(e.midOut.sent.empty());
    QCOMPARE(e.w->StatusText(), QString("Ready..."));
    e.AllOn();
    e.Click(e.w->randomPage()->RandomizeListButton);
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
    e.w->undoItem()->trigger();
    QCOMPARE(e.Inputs(), before);
    QCOMPARE(int(e.midOut.sent.size()), e.ValueRows());
    QVERIFY(!e.w->undoItem()->isEnabled());
    QCOMPARE(e.w->StatusText(), QString("Ready..."));  // undo leaves the status line alone
  }

  void undoAfterLoadingASoundGoesBackToBeforeRndIn() {
    Editor e;
    e.AllOn();
    const auto before = e.Inputs();
    e.w->randomPage()->spcmd->setValue(10);
    e.Click(e.w->randomPage()->RandomizeInButton);
    QCOMPARE(e.w->StatusText(), QString("Ready..."));
    e.w->initSoundItem()->trigger();
    e.w->undoItem()->trigger();
    QCOMPARE(e.Inputs(), before);
  }

  // "RND %" runs with the box's chance: at 0 % it sends nothing, at 100 % what "RND List"
  // sends with the same seed, in between a part of the entries; each run can be undone. A
  // typed percentage counts before the box takes it and is kept for the next start.
  void rndPercentRunsWithTheChanceInItsBox() {
    Editor e;
    RandomPage* page = e.w->randomPage();
    QCOMPARE(page->ChanceBox->value(), 20);
    QCOMPARE(page->ChanceBox->maximum(), 100);
    e.AllOn();
    const auto before = e.Inputs();
    e.Click(page->RandomizeListButton);
    const auto listSent = e.midOut.sent;
    const auto listInputs = e.Inputs();
    e.w->undoItem()->trigger();
    e.midOut.sent.clear();

    page->ChanceBox->setValue(0);
    e.Click(page->ChanceButton);
    QVERIFY(e.midOut.sent.empty());
    QCOMPARE(e.Inputs(), before);
    QCOMPARE(e.w->StatusText(), QString("Ready..."));
    QCOMPARE(e.w->model().UndoKind, std::string("rndgrid"));

    page->ChanceBox->setValue(100);
    e.Click(page->ChanceButton);
    QVERIFY(e.dialogs.errors.empty());
    QCOMPARE(e.midOut.sent, listSent);
    QCOMPARE(e.Inputs(), listInputs);
    e.w->undoItem()->trigger();
    QCOMPARE(e.Inputs(), before);
    e.midOut.sent.clear();

    page->ChanceBox->setFocus();
    page->ChanceBox->selectAll();
    QTest::keyClicks(page->ChanceBox, "30");
    QCOMPARE(page->Chance(), 30);
    e.Click(page->ChanceButton);
    const int sent = int(e.midOut.sent.size());
    QVERIFY(sent > e.ValueRows() / 10 && sent < e.ValueRows() / 2);
    QCOMPARE(ProgramSettings().value("random/chance").toInt(), 30);
    e.w.reset();
    e.Open();
    QCOMPARE(e.w->randomPage()->ChanceBox->value(), 30);
  }

  void rndListThenCleanUpThenUndoRestoresOnlyTheCleanUp() {
    Editor e;
    e.AllOn();
    e.Click(e.w->randomPage()->RandomizeListButton);
    const auto randomized = e.Inputs();
    // Add row 21 ("High Level", 0..127) from the edit table's pop-up menu.
    GridView* grid = e.ClickEditRow(23);
    QCOMPARE(e.w->editSoundPage()->CurParamRow(), 23);
    const QModelIndex level = grid->model()->index(20, EditCol::Function);
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualRect(level).center());
    QCOMPARE(e.w->editSoundPage()->CurParamRow(), 21);  // the right click makes its row current
    e.w->addToCleanUpItem()->trigger();
    QCOMPARE(e.w->model().cleangrid.Cell(CleanCol::Number, 1), std::string("21"));
    QCOMPARE(e.w->model().cleangrid.RowCount(), 3);
    e.w->model().cleangrid.SetCell(CleanCol::Inp, 1, "64");
    e.midOut.sent.clear();
    e.Click(e.w->cleanUpPage()->CleanUpButton);
    QCOMPARE(e.w->StatusText(), QString("Ready"));
    QCOMPARE(e.midOut.sent.size(), size_t(1));
    QCOMPARE(e.w->model().InputGrid.Cell(EditCol::Input, 21), std::string("64"));
    e.w->undoItem()->trigger();
    QCOMPARE(e.Inputs(), randomized);
    QCOMPARE(e.midOut.sent.size(), size_t(2));
  }

  // The other pages' commands on the parameter selected on Edit Sound take the row the user
  // picked there: "Add To RND List" and the MIDI page's "Go To Edit Row".
  void theOtherPagesTakeTheRowPickedOnEditSound() {
    Editor e;
    e.ClickEditRow(21);
    QCOMPARE(e.w->editSoundPage()->CurParamRow(), 21);

    const Table& RndGrid = e.w->model().RndGrid;
    e.w->randomPage()->AddToRandomListClick();
    QCOMPARE(RndGrid.Cell(RndCol::Number, RndGrid.LastRow() - 1), std::string("21"));

    MidiPage* midi = e.w->midiPage();
    for (int i = 0; i < 60; ++i) midi->AddCmdClick();
    e.w->pages()->setCurrentWidget(midi);
    e.Click(midi->Loading);
    QCOMPARE(midi->SyxGridView->TopRow(), 21);
  }

  // A key that takes the value out of the range is refused: the error box says why, and the
  // entry goes back to what it held before that key.
  void typedCleanUpValuesAreCheckedOnEveryKey() {
    Editor e;
    e.w->model().cleangrid.SetCell(CleanCol::Number, 1, "21");
    e.w->model().cleangrid.SetCell(CleanCol::Function, 1, "High Level");
    e.w->model().cleangrid.SetCell(CleanCol::Values, 1, "0...127");
    e.w->model().cleangrid.AppendRow();
    e.w->pages()->setCurrentWidget(e.w->cleanUpPage());
    GridView* grid = e.w->cleanUpPage()->cleangridView;
    const QModelIndex cell = grid->model()->index(0, CleanCol::Inp);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QCOMPARE(e.w->cleanUpPage()->CurCleanRow, 1);
    QTest::keyClick(grid, Qt::Key_2);
    QTest::keyClicks(QApplication::focusWidget(), "00");
    QTRY_COMPARE(e.dialogs.errors, std::vector<std::string>{"Entry 1 (High Level): '200' is outside 0...127"});
    QCOMPARE(e.w->model().cleangrid.Cell(CleanCol::Inp, 1), std::string("20"));
    QCOMPARE(e.w->model().cleangrid.Cell(CleanCol::Selected, 1), std::string("20"));
    QCOMPARE(e.w->cleanUpPage()->cellDelegate()->openEditor()->text(), QString("20"));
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
    e.Click(e.w->randomPage()->RandomizeListButton);
    const auto randomized = e.Inputs();
    const fs::path file = e.dir / "myCleanup" / "bad.cln";
    {
      std::ofstream out(file, std::ios::binary);
      out << "Number\tFunction\tValues\tInp\tSelected\t\r\n21\tHigh Level\t0...127\t64\t64\t\r\n"
             "21\tHigh Level\t0...127\t150\t150\t\r\n\t\t\t\t\t\r\n";
    }
    e.dialogs.openAnswers.push_back(file);
    e.w->loadCleanupItem()->trigger();
    e.midOut.sent.clear();
    const QString status = e.w->StatusText();
    e.Click(e.w->cleanUpPage()->CleanUpButton);
    QCOMPARE(e.dialogs.errors,
             std::vector<std::string>{"Entry 2 (High Level): '150' is outside 0...127; nothing was changed or sent."});
    QVERIFY(e.midOut.sent.empty());
    QCOMPARE(e.Inputs(), randomized);
    QCOMPARE(e.w->model().cleangrid.Cell(CleanCol::Inp, 2), std::string("150"));
    QCOMPARE(e.w->StatusText(), status);
    QCOMPARE(e.w->model().UndoKind, std::string("rndgrid"));
    e.w->undoItem()->trigger();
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
    w.editSoundPage()->editor()->CurParamRow = 21;
    w.addToCleanUpItem()->trigger();
    w.pages()->setCurrentWidget(w.cleanUpPage());
    GridView* grid = w.cleanUpPage()->cleangridView;
    const QModelIndex cell = grid->model()->index(0, CleanCol::Inp);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QTest::keyClick(grid, Qt::Key_2);
    QTest::keyClicks(QApplication::focusWidget(), "00");
    QTRY_COMPARE(dialogs.shown, std::vector<std::string>{"Entry 1 (High Level): '200' is outside 0...127"});
    QTRY_VERIFY(!w.cleanUpPage()->cellDelegate()->openEditor());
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
    w.pages()->setCurrentWidget(w.editSoundPage());
    GridView* grid = w.editSoundPage()->InputGridView;
    const QModelIndex cell = grid->model()->index(grid->tableModel()->ModelRow(4), EditCol::Input);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QTest::keyClick(grid, Qt::Key_5);
    QTRY_COMPARE(dialogs.shown.size(), size_t(1));
    QVERIFY(QString::fromStdString(dialogs.shown[0]).startsWith("Row 4 (Drum Kit): address 0080 0000"));
    QVERIFY(midOut.sent.empty());
    QTRY_VERIFY(!w.editSoundPage()->cellDelegate()->openEditor());
    QCOMPARE(w.model().InputGrid.Cell(EditCol::Input, 4), std::string("5"));
  }

  void cleanUpWorksWhileDisconnectedAndItsSendFails() {
    Editor e(false);
    QVERIFY(e.w->cleanUpPage()->isEnabled());
    e.w->model().cleangrid.SetCell(CleanCol::Number, 1, "21");
    e.w->model().cleangrid.SetCell(CleanCol::Inp, 1, "5");
    e.w->model().cleangrid.AppendRow();
    e.Click(e.w->cleanUpPage()->CleanUpButton);
    QCOMPARE(e.dialogs.errors, std::vector<std::string>{"The MIDI output device is not open."});
    QCOMPARE(e.w->StatusText(), QString("Cleaning..."));
    QCOMPARE(e.w->model().InputGrid.Cell(EditCol::Input, 21), std::string("5"));
  }

  void cleanUpListsLoadAndSave() {
    Editor e;
    AddToCleanUpRow(e, 21);
    const fs::path file = e.dir / "myCleanup" / "mine.cln";
    e.dialogs.saveAnswers.push_back(file);
    e.w->saveCleanupItem()->trigger();
    QCOMPARE(e.dialogs.saveRequests.back().folder, e.dir / "myCleanup");
    QVERIFY(fs::exists(file));
    e.dialogs.saveAnswers.push_back(file);
    e.dialogs.confirmAnswers.push_back(false);
    e.w->saveCleanupItem()->trigger();
    QCOMPARE(e.dialogs.questions.back(), "Do you really want to overwrite " + file.string() + "?");
    Editor f;
    fs::copy(file, f.dir / "myCleanup" / "mine.cln");
    f.dialogs.openAnswers.push_back(f.dir / "myCleanup" / "mine.cln");
    f.w->loadCleanupItem()->trigger();
    QCOMPARE(f.w->model().cleangrid.Cell(CleanCol::Number, 1), std::string("21"));
    QCOMPARE(f.w->model().cleangrid.RowCount(), 3);
  }

  // The Delete key in the clean-up list and "Remove" of its pop-up menu take the chosen
  // entries out: the current one, or all the selected ones when a right click falls inside
  // the selection; the list saved afterwards holds only the others.
  void theDeleteKeyAndRemoveTakeTheChosenEntriesOutOfTheCleanUpList() {
    Editor e;
    for (int row : {21, 22, 23, 24, 25}) AddToCleanUpRow(e, row);
    CleanUpPage& page = *e.w->cleanUpPage();
    e.w->pages()->setCurrentWidget(&page);
    GridView* grid = page.cleangridView;
    const auto cell = [&](int entry) {
      return grid->visualRect(grid->model()->index(entry - 1, CleanCol::Function)).center();
    };
    const auto numbers = [&] {
      std::vector<std::string> left;
      for (int r = 1; r < e.w->model().cleangrid.LastRow(); ++r)
        left.push_back(e.w->model().cleangrid.Cell(CleanCol::Number, r));
      return left;
    };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(2));
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(numbers(), (std::vector<std::string>{"21", "23", "24", "25"}));
    QCOMPARE(page.CurCleanRow, 2);  // the entry that took its place

    // Entries 2 and 3 (23 and 24) selected, the right click on 3 inside the selection.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(3));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cell(3));
    QContextMenuEvent opened(QContextMenuEvent::Mouse, cell(3), grid->viewport()->mapToGlobal(cell(3)));
    QApplication::sendEvent(grid->viewport(), &opened);
    QVERIFY(page.CleanPop->isVisible());
    QCOMPARE(page.RemoveItem->text(), QString("Remove"));
    page.RemoveItem->trigger();
    page.CleanPop->hide();
    QCOMPARE(numbers(), (std::vector<std::string>{"21", "25"}));

    // A right click outside the selection chooses its own row alone.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cell(1));
    page.RemoveItem->trigger();
    QCOMPARE(numbers(), std::vector<std::string>{"25"});
    QTest::keyClick(grid, Qt::Key_Delete);
    QTest::keyClick(grid, Qt::Key_Delete);  // nothing left to remove: the blank row stays
    QCOMPARE(e.w->model().cleangrid.RowCount(), 2);
    AddToCleanUpRow(e, 30);

    const fs::path file = e.dir / "myCleanup" / "left.cln";
    e.dialogs.saveAnswers.push_back(file);
    e.w->saveCleanupItem()->trigger();
    const Table saved = ReadCleanUpListFile(file);
    QCOMPARE(saved.RowCount(), 3);
    QCOMPARE(saved.Cell(CleanCol::Number, 1), std::string("30"));
    QCOMPARE(saved.Cell(CleanCol::Inp, 2), std::string());
  }

  // A loaded clean-up list is the file's list: one of one entry loaded after one of four keeps
  // none of the four, and "CleanUp" sets only the parameter the file names.
  void aShorterCleanUpListKeepsNoEntryOfTheListBefore() {
    Editor e;
    for (int row : {21, 22, 23, 24}) AddToCleanUpRow(e, row);
    QCOMPARE(e.w->model().cleangrid.RowCount(), 6);
    const fs::path file = e.dir / "myCleanup" / "one.cln";
    {
      std::ofstream out(file, std::ios::binary);
      out << "Number\tFunction\tValues\tInp\tSelected\t\r\n21\tHigh Level\t0...127\t64\t64\t\r\n";
    }
    e.dialogs.openAnswers.push_back(file);
    e.w->loadCleanupItem()->trigger();
    QVERIFY(e.dialogs.errors.empty());
    QCOMPARE(e.w->model().cleangrid.RowCount(), 3);
    std::vector<std::string> expected = e.Inputs();
    expected[20] = "64";
    e.midOut.sent.clear();
    e.Click(e.w->cleanUpPage()->CleanUpButton);
    QVERIFY(e.dialogs.errors.empty());
    QCOMPARE(e.midOut.sent.size(), size_t(1));
    QCOMPARE(e.Inputs(), expected);
  }

  void theSpreadIsBroughtIntoRangeAndTextReadsAsZero() {
    Editor e;
    QSpinBox* spread = e.w->randomPage()->spcmd;
    QCOMPARE(spread->minimum(), 0);
    QCOMPARE(spread->maximum(), 50);
    e.w->pages()->setCurrentWidget(e.w->randomPage());
    spread->setFocus();
    spread->selectAll();
    QTest::keyClicks(spread, "99");
    e.w->randomPage()->RandomizeInButton->setFocus();  // the box keeps its value within 0 to 50
    QVERIFY(spread->value() <= 50);
    QCOMPARE(e.w->randomPage()->Spread(), spread->value());
    spread->findChild<QLineEdit*>()->setText("");
    QCOMPARE(e.w->randomPage()->Spread(), 0);
  }

 private:
  static void AddToCleanUpRow(Editor& e, int row) {
    e.w->editSoundPage()->editor()->CurParamRow = row;
    e.w->addToCleanUpItem()->trigger();
  }
};

QTEST_MAIN(BatchCommandsTest)
#include "BatchCommandsTest.moc"
