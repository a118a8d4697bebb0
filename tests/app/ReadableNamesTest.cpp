// Names that a grid's column cuts, and pages that wait for a connection, as the user meets them.
#include <QHeaderView>
#include <QToolTip>
#include <QtTest>

#include "DisabledNotice.h"
#include "EditorWindow.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "QtText.h"

using namespace vexmora;

namespace {

// The tool tip a grid shows for the cell under the mouse.
QString ToolTipOver(GridView* grid, int tableRow, int col) {
  QToolTip::hideText();  // it goes after a short delay
  for (int i = 0; i < 100 && QToolTip::isVisible(); ++i) QTest::qWait(10);
  const QModelIndex index = grid->model()->index(grid->tableModel()->ModelRow(tableRow), col);
  const QPoint at = grid->visualRect(index).center();
  QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
  QApplication::sendEvent(grid->viewport(), &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

class ReadableNamesTest : public QObject {
  Q_OBJECT
 private slots:
  void aNameTheColumnCutsShowsWholeAsAToolTip() {
    test::EditorWindow e;
    for (int row : {21, 399, 400}) {  // a short name and two long ones
      e.w->editSoundPage()->editor()->CurParamRow = row;
      e.w->addToCleanUpItem()->trigger();
    }
    e.w->pages()->setCurrentWidget(e.w->cleanUpPage());
    GridView* grid = e.w->cleanUpPage()->cleangridView;
    const QString longName = ToQString(e.w->model().Datagrid.Cell(DefCol::Name, 399));
    QCOMPARE(longName, QString("Amp EG Attack Level"));
    // The name column is as wide as its longest name.
    QCOMPARE(ToolTipOver(grid, 2, CleanCol::Function), QString());
    QCOMPARE(ToolTipOver(grid, 1, CleanCol::Function), QString());

    // Narrowed by the user, the column cuts the long name, which its tool tip shows whole.
    QCOMPARE(grid->horizontalHeader()->sectionResizeMode(CleanCol::Function), QHeaderView::Interactive);
    grid->horizontalHeader()->resizeSection(CleanCol::Function, 70);
    QCOMPARE(ToolTipOver(grid, 2, CleanCol::Function), longName);
    grid->horizontalHeader()->resizeSection(CleanCol::Function, 260);
    QCOMPARE(ToolTipOver(grid, 2, CleanCol::Function), QString());
  }

  void thePagesThatNeedAConnectionSayWhy() {
    test::EditorWindow e(false);
    const QString why = "Connect a MIDI device on the MIDI page to edit";
    for (QWidget* page : {static_cast<QWidget*>(e.w->filesPage()), static_cast<QWidget*>(e.w->editSoundPage()),
                          static_cast<QWidget*>(e.w->randomPage())}) {
      auto* notice = page->findChild<DisabledNotice*>();
      QVERIFY(notice);
      QCOMPARE(notice->text(), why);
      QVERIFY(!notice->isHidden());
      QCOMPARE(e.w->pages()->tabToolTip(e.w->pages()->indexOf(page)), why);
    }
    e.w->pages()->setCurrentWidget(e.w->editSoundPage());
    QVERIFY(e.w->editSoundPage()->findChild<DisabledNotice*>()->isVisible());
    e.Connect();
    for (QWidget* page : {static_cast<QWidget*>(e.w->filesPage()), static_cast<QWidget*>(e.w->editSoundPage()),
                          static_cast<QWidget*>(e.w->randomPage())}) {
      QVERIFY(page->findChild<DisabledNotice*>()->isHidden());
      QCOMPARE(e.w->pages()->tabToolTip(e.w->pages()->indexOf(page)), QString());
    }
    QVERIFY(e.w->midiPage()->findChild<DisabledNotice*>() == nullptr);  // the MIDI page always works
  }
};

QTEST_MAIN(ReadableNamesTest)
#include "ReadableNamesTest.moc"
