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
      e.w->TabSheet1()->editor()->CurParamRow = row;
      e.w->AddToCleanUp1()->trigger();
    }
    e.w->V()->setCurrentWidget(e.w->TabSheet8());
    GridView* grid = e.w->TabSheet8()->cleangridView;
    const QString longName = ToQString(e.w->model().Datagrid.Cell(DefCol::Name, 399));
    QCOMPARE(longName, QString("Amp EG Attack Level"));
    QCOMPARE(ToolTipOver(grid, 2, CleanCol::Function), longName);
    QCOMPARE(ToolTipOver(grid, 1, CleanCol::Function), QString());  // it fits: no tip

    // The name column can be widened, and then the name fits.
    QCOMPARE(grid->horizontalHeader()->sectionResizeMode(CleanCol::Function), QHeaderView::Interactive);
    grid->horizontalHeader()->resizeSection(CleanCol::Function, 260);
    QCOMPARE(ToolTipOver(grid, 2, CleanCol::Function), QString());
  }

  void thePagesThatNeedAConnectionSayWhy() {
    test::EditorWindow e(false);
    const QString why = "Connect a MIDI device on the MIDI page to edit";
    for (QWidget* page : {static_cast<QWidget*>(e.w->Tabsheet9()), static_cast<QWidget*>(e.w->TabSheet1()),
                          static_cast<QWidget*>(e.w->TabSheet2())}) {
      auto* notice = page->findChild<DisabledNotice*>();
      QVERIFY(notice);
      QCOMPARE(notice->text(), why);
      QVERIFY(!notice->isHidden());
      QCOMPARE(e.w->V()->tabToolTip(e.w->V()->indexOf(page)), why);
    }
    e.w->V()->setCurrentWidget(e.w->TabSheet1());
    QVERIFY(e.w->TabSheet1()->findChild<DisabledNotice*>()->isVisible());
    e.Connect();
    for (QWidget* page : {static_cast<QWidget*>(e.w->Tabsheet9()), static_cast<QWidget*>(e.w->TabSheet1()),
                          static_cast<QWidget*>(e.w->TabSheet2())}) {
      QVERIFY(page->findChild<DisabledNotice*>()->isHidden());
      QCOMPARE(e.w->V()->tabToolTip(e.w->V()->indexOf(page)), QString());
    }
    QVERIFY(e.w->TabSheet10()->findChild<DisabledNotice*>() == nullptr);  // the MIDI page always works
  }
};

QTEST_MAIN(ReadableNamesTest)
#include "ReadableNamesTest.moc"
