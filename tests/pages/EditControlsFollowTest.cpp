// The Edit Sound page's knob, graph and option list after the commands that change many
// values, and the mouse wheel on the knob: on the shipped data, with a recording output.
#include <QtTest>

#include "EditorWindow.h"
#include "EnvelopePoints.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "QtText.h"

using namespace vexmora;

namespace {

constexpr int kAttackLevel = 399;   // scl 0..99 on the amp graph
constexpr int kOscillatorMode = 3;  // opt on list 1

struct Editor : test::EditorWindow {
  Editor() {
    w->SetSeedSource([] { return 99u; });
  }
  EditSoundPage& page() { return *w->editSoundPage(); }
  void Select(int row) {
    w->pages()->setCurrentWidget(w->editSoundPage());
    GridView* grid = page().InputGridView;
    const QModelIndex index = grid->model()->index(grid->tableModel()->ModelRow(row), EditCol::Function);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    QCOMPARE(page().CurParamRow(), row);
  }
  void AllOn() {
    w->pages()->setCurrentWidget(w->randomPage());
    w->randomPage()->CategoryTabs->setCurrentIndex(5);
    QTest::mouseClick(w->randomPage()->Box(26), Qt::LeftButton, {}, QPoint(6, 8));
  }
  int Input(int row) { return std::stoi(w->model().InputGrid.Cell(EditCol::Input, row)); }
  // The knob, its label and the amp graph show what the table holds for the row.
  void ShowsTheTable(int row, const char* after) {
    QVERIFY2(page().Knob->isVisible(), after);
    QVERIFY2(!page().OptBox->isVisible(), after);
    QCOMPARE(page().Knob->value(), Input(row));
    QCOMPARE(page().PosLbl->text(), QString::number(Input(row)) + ' ');
    QVERIFY2(page().Plot(kAmpGraph)->isVisible(), after);
    const EnvelopeLines lines = ComputeEnvelope(w->model().InputGrid, kAmpGraph);
    const QList<QPointF> white = page().Plot(kAmpGraph)->whiteLine()->points();
    QCOMPARE(white.size(), qsizetype(lines.white.size()));
    for (qsizetype i = 0; i < white.size(); ++i)
      QVERIFY2(white[i] == QPointF(lines.white[size_t(i)].x, lines.white[size_t(i)].y), after);
  }
};

}  // namespace

class EditControlsFollowTest : public QObject {
  Q_OBJECT
 private slots:
  void theKnobAndTheGraphFollowEveryCommandThatChangesManyValues() {
    Editor e;
    e.AllOn();
    e.Select(kAttackLevel);
    e.ShowsTheTable(kAttackLevel, "selected");

    e.w->randomPage()->RandomizeListButton->click();  // RND List
    QVERIFY(e.dialogs.errors.empty());
    e.ShowsTheTable(kAttackLevel, "RND List");

    e.w->randomPage()->spcmd->setValue(20);
    e.w->randomPage()->RandomizeInButton->click();  // RND In
    e.ShowsTheTable(kAttackLevel, "RND In");

    e.w->addToCleanUpItem()->trigger();
    e.w->model().cleangrid.SetCell(CleanCol::Inp, 1, "17");
    e.w->cleanUpPage()->CleanUpButton->click();  // CleanUp
    QCOMPARE(e.Input(kAttackLevel), 17);
    e.ShowsTheTable(kAttackLevel, "CleanUp");

    // With the focus on the knob, showing the restored value still sends nothing of its own.
    e.page().Knob->setFocus();
    e.midOut.sent.clear();
    e.w->undoItem()->trigger();
    QCOMPARE(e.midOut.sent.size(), size_t(1));  // the one clean-up entry, restored
    QVERIFY(e.Input(kAttackLevel) != 17);
    e.ShowsTheTable(kAttackLevel, "Undo");

    e.w->initSoundItem()->trigger();
    e.ShowsTheTable(kAttackLevel, "Init Sound");

    // A jump of the tree leaves the current row, and its controls, as they are.
    e.w->model().InputGrid.SetCell(EditCol::Input, kAttackLevel, "64");
    QTreeWidget* tree = e.page().DatTree;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
    e.ShowsTheTable(kAttackLevel, "tree jump");
    QVERIFY(e.dialogs.errors.empty());
  }

  void anOptionRowShowsItsOwnListAfterACommand() {
    Editor e;
    e.AllOn();
    e.Select(kAttackLevel);
    e.Select(kOscillatorMode);
    e.w->randomPage()->RandomizeListButton->click();
    QVERIFY(e.page().OptBox->isVisible());
    QVERIFY(!e.page().Knob->isVisible());
    const auto names =
        OptionList(e.w->model().OptGrid, std::stoi(e.w->model().Datagrid.Cell(DefCol::Add1, kOscillatorMode)));
    QCOMPARE(e.page().OptBox->count(), int(names.size()));
    QCOMPARE(FromQString(e.page().OptBox->item(0)->text()), names[0]);
  }

  void theWheelOverTheKnobTurnsItOneStepANotch() {
    Editor e;
    e.w->model().InputGrid.SetCell(EditCol::Input, kAttackLevel, "50");
    e.Select(kAttackLevel);
    e.midOut.sent.clear();
    QDial* knob = e.page().Knob;
    const int before = knob->value();
    QWheelEvent wheel(QPointF(60, 60), knob->mapToGlobal(QPointF(60, 60)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(knob, &wheel);
    QVERIFY(knob->hasFocus());
    QCOMPARE(knob->value(), before + 1);
    QCOMPARE(e.Input(kAttackLevel), knob->value());
    QCOMPARE(ToQString(e.w->model().InputGrid.Cell(EditCol::Selected, kAttackLevel)), QString::number(knob->value()));
    QCOMPARE(e.midOut.sent.size(), size_t(1));
    QCOMPARE(int(e.midOut.sent[0][11]), knob->value());
  }
};

QTEST_MAIN(EditControlsFollowTest)
#include "EditControlsFollowTest.moc"
