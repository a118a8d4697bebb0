// The "Edit Sound" page as the window grows and shrinks, its option list, its knob under the
// wheel and the mouse, and the names of its graphs: on the shipped data, with a recording output.
#include <QScrollBar>
#include <limits>
#include <QtTest>

#include "CutTexts.h"
#include "EditorWindow.h"
#include "IntegerText.h"
#include "QtText.h"
#include "ValueCodes.h"

using namespace vexmora;

namespace {

constexpr int kHighMultisample = 18;  // opt 0..424 on the multisample list
constexpr int kAttackLevel = 399;     // scl 0..99 on the amp graph
constexpr int kFilter1Start = 233;    // the filter graph's white line
constexpr int kFilter2Start = 334;    // and its red one

struct Editor : test::EditorWindow {
  Editor() { w->pages()->setCurrentWidget(w->editSoundPage()); }
  EditSoundPage& page() { return *w->editSoundPage(); }
  QWidget& plotArea() { return *page().findChild<QWidget*>(QStringLiteral("PlotArea")); }
  void Resize(QSize size) {
    w->resize(size);
    QTRY_COMPARE(w->size(), size.expandedTo(w->minimumSize()));
    QApplication::processEvents();
  }
  void Select(int row, int col = EditCol::Function) {
    GridView* grid = page().InputGridView;
    const QModelIndex index = grid->model()->index(grid->tableModel()->ModelRow(row), col);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    QCOMPARE(page().CurParamRow(), row);
  }
  // Digits typed into the current cell, each pressed and released where the focus is.
  void Type(const QString& digits) {
    for (QChar ch : digits) {
      const auto key = Qt::Key(Qt::Key_0 + (ch.unicode() - '0'));
      QTest::sendKeyEvent(QTest::KeyAction::Press, QApplication::focusWidget(), key, ch, Qt::NoModifier);
      QApplication::processEvents();
      QTest::sendKeyEvent(QTest::KeyAction::Release, QApplication::focusWidget(), key, ch, Qt::NoModifier);
      QApplication::processEvents();
    }
  }
  void SetInput(int row, int value) { w->model().InputGrid.SetCell(EditCol::Input, row, IntegerText(value)); }
  int Input(int row) { return std::stoi(w->model().InputGrid.Cell(EditCol::Input, row)); }
  // The value bytes of the messages sent since the last call.
  std::vector<int> Sent() {
    std::vector<int> values;
    for (const auto& m : midOut.sent) values.push_back((m[10] << 7) | m[11]);
    midOut.sent.clear();
    return values;
  }
};

// The widget lies whole inside the page.
void InsidePage(QWidget& page, QWidget* w) {
  const QRect at(w->mapTo(&page, QPoint(0, 0)), w->size());
  QVERIFY2(page.rect().contains(at), qPrintable(w->objectName()));
}

// Each name lies whole on a line of its own, inside the list's width.
void OneALine(OptionListBox* list) {
  const QFontMetrics bold([&] {
    QFont f = list->font();
    f.setBold(true);
    return f;
  }());
  int top = std::numeric_limits<int>::min();
  for (int i = 0; i < list->count(); ++i) {
    const QRect rect = list->visualItemRect(list->item(i));
    QVERIFY(rect.top() > top);
    QCOMPARE(rect.left(), list->visualItemRect(list->item(0)).left());
    QVERIFY2(bold.horizontalAdvance(list->item(i)->text()) < list->viewport()->width(), qPrintable(list->item(i)->text()));
    top = rect.top();
  }
}

void MarkedAndShown(OptionListBox* list, int value) {
  QCOMPARE(list->MarkedValue(), value);
  QCOMPARE(list->SelectedIndex(), value);
  QVERIFY(list->item(value)->font().bold());
  QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(value))));
}

}  // namespace

class EditSoundLayoutTest : public QObject {
  Q_OBJECT
 private slots:
  void everythingShowsWholeFromTheLeastSizeUp_data() {
    QTest::addColumn<QSize>("size");
    QTest::addRow("least") << QSize();
    QTest::addRow("800x557") << QSize(800, 557);
    QTest::addRow("1280x960") << QSize(1280, 960);
  }
  void everythingShowsWholeFromTheLeastSizeUp() {
    QFETCH(QSize, size);
    Editor e;
    e.Resize(size.isValid() ? size : QSize(1, 1));
    EditSoundPage& page = e.page();
    // Each kind of row in turn: an option row, an envelope row, with the notice shown.
    e.page().ShowMayDiffer(true);
    for (int row : {kHighMultisample, kAttackLevel}) {
      e.Select(row);
      QApplication::processEvents();
      const std::vector<std::string> cut = test::CutTexts(&page);
      QVERIFY2(cut.empty(), cut.empty() ? "" : cut.front().c_str());
      for (QWidget* w : std::initializer_list<QWidget*>{page.DatTree, page.InputGridView, &e.plotArea(), page.OptBox,
                                                        page.Knob, page.PosLbl, page.MayDifferLbl})
        if (w->isVisible()) InsidePage(page, w);
      QCOMPARE(page.InputGridView->horizontalScrollBar()->maximum(), 0);  // never sideways
      if (page.OptBox->isVisible()) OneALine(page.OptBox);
    }
    QVERIFY(page.AmpPlot->isVisible());
    const QSize plot = page.AmpPlot->size(), least = page.AmpPlot->minimumSizeHint();
    QVERIFY2(plot.width() >= least.width() && plot.height() >= least.height(),
             qPrintable(QStringLiteral("the plot is %1x%2").arg(plot.width()).arg(plot.height())));
  }

  void theLeastPageFitsTheWindowAtItsFirstSize() {
    Editor e;
    e.Resize(QSize(800, 557));
    const QSize least = e.page().minimumSizeHint();
    QVERIFY2(least.width() <= e.page().width() && least.height() <= e.page().height(),
             qPrintable(QStringLiteral("least %1x%2, has %3x%4")
                            .arg(least.width())
                            .arg(least.height())
                            .arg(e.page().width())
                            .arg(e.page().height())));
  }

  // Tree over grid on the left, the graph over the controls on the right; growing, the grid
  // takes the height and the width in its last column, the graph both; shrinking gives it back.
  void theGridAndTheGraphTakeTheRoomBeyond() {
    Editor e;
    e.Resize(QSize(800, 557));
    EditSoundPage& page = e.page();
    e.Select(kAttackLevel);
    GridView* grid = page.InputGridView;
    QCOMPARE(page.DatTree->x(), grid->x());
    QVERIFY(page.DatTree->geometry().bottom() < grid->y());
    QVERIFY(grid->geometry().right() < e.plotArea().x());
    QVERIFY(e.plotArea().geometry().bottom() < page.Knob->mapTo(&page, QPoint(0, 0)).y());
    const QSize gridBefore = grid->size(), plotBefore = e.plotArea().size(), treeBefore = page.DatTree->size();
    const int lastBefore = grid->columnWidth(EditCol::Selected);

    e.Resize(QSize(1280, 960));
    QCOMPARE(page.DatTree->height(), treeBefore.height());
    QVERIFY(grid->height() >= gridBefore.height() + 400 * 3 / 4);
    QVERIFY(grid->width() > gridBefore.width());
    QVERIFY(grid->columnWidth(EditCol::Selected) > lastBefore);
    QVERIFY(e.plotArea().width() > plotBefore.width() && e.plotArea().height() > plotBefore.height());

    e.Resize(QSize(800, 557));
    QCOMPARE(grid->size(), gridBefore);
    QCOMPARE(grid->columnWidth(EditCol::Selected), lastBefore);
    QCOMPARE(e.plotArea().size(), plotBefore);
  }

  void theMultisampleListShowsOneNameALineWithTheValueMarked() {
    Editor e;
    e.Resize(QSize(800, 557));
    e.SetInput(kHighMultisample, 300);
    e.Select(kHighMultisample);
    OptionListBox* list = e.page().OptBox;
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), 425);
    QCOMPARE(list->item(300)->text(), QString("300"));
    OneALine(list);
    MarkedAndShown(list, 300);
    QVERIFY(e.Sent().empty());  // opening the list sends nothing

    e.Select(kHighMultisample, EditCol::Input);  // typed in the grid
    e.Type("12");
    MarkedAndShown(list, 12);
    QVERIFY(!list->item(300)->font().bold());
    e.SetInput(kHighMultisample, 420);  // from a command or the instrument
    MarkedAndShown(list, 420);

    const QRect item = list->visualItemRect(list->item(418));  // a click chooses and sends
    e.Sent();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QCOMPARE(e.Sent(), std::vector<int>{418});
    QCOMPARE(e.Input(kHighMultisample), 418);
    MarkedAndShown(list, 418);
  }

  void aWheelNotchMovesTheKnobOneStep() {
    Editor e;
    e.SetInput(kAttackLevel, 50);
    e.Select(kAttackLevel);
    QDial* knob = e.page().Knob;
    e.Sent();
    const struct {
      int eighths;  // of a degree, per wheel event
      int events;
      int value;
    } cases[] = {{120, 1, 51}, {-120, 1, 50}, {-120, 3, 47}, {40, 3, 48}, {40, 2, 48}};
    for (const auto& c : cases) {
      for (int i = 0; i < c.events; ++i) {
        QWheelEvent wheel(QPointF(60, 60), knob->mapToGlobal(QPointF(60, 60)), QPoint(), QPoint(0, c.eighths),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(knob, &wheel);
      }
      QCOMPARE(knob->value(), c.value);
      QCOMPARE(e.Input(kAttackLevel), c.value);
    }
    QCOMPARE(e.Sent(), (std::vector<int>{51, 50, 49, 48, 47, 48}));
  }

  // A quarter turn clockwise from the top is three tenths of the range further (99: 29.7).
  void aPressLeavesTheKnobAndADragTurnsItFromThere() {
    Editor e;
    e.SetInput(kAttackLevel, 50);
    e.Select(kAttackLevel);
    QDial* knob = e.page().Knob;
    e.Sent();
    const QPoint top(64, 5), right(124, 64);  // the knob is 129 wide: its centre is at 64.5
    QTest::mousePress(knob, Qt::LeftButton, {}, top);
    QVERIFY(knob->hasFocus());
    QCOMPARE(knob->value(), 50);
    QVERIFY(e.Sent().empty());
    QMouseEvent move(QEvent::MouseMove, QPointF(right), knob->mapToGlobal(QPointF(right)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(knob, &move);
    QCOMPARE(knob->value(), 79);
    QTest::mouseRelease(knob, Qt::LeftButton, {}, right);
    QCOMPARE(knob->value(), 79);
    QCOMPARE(e.Sent(), std::vector<int>{79});
    QCOMPARE(e.Input(kAttackLevel), 79);

    QTest::mouseClick(knob, Qt::LeftButton, {}, QPoint(5, 64));  // a click alone, far from 79
    QCOMPARE(knob->value(), 79);
    QVERIFY(e.Sent().empty());
    QTest::keyClick(knob, Qt::Key_PageDown);  // the keys still step it
    QCOMPARE(e.Sent(), std::vector<int>{79 - knob->pageStep()});
  }

  void eachCurveOfTheGraphsIsNamed() {
    Editor e;
    const struct {
      EnvelopePlot* plot;
      QStringList names;
    } plots[] = {{e.page().PitchPlot, {"Pitch EG"}},
                 {e.page().AmpPlot, {"Amp1 EG", "Amp2 EG"}},
                 {e.page().FilterPlot, {"Filter1 EG", "Filter2 EG"}}};
    for (const auto& p : plots) {
      QStringList shown;
      for (QAbstractSeries* s : p.plot->chart()->series()) shown.append(s->name());
      QCOMPARE(shown, p.names);
      QVERIFY(p.plot->chart()->legend()->isVisible());
      QCOMPARE(p.plot->chart()->legend()->markers().size(), p.names.size());
      for (const QString& name : p.names) QVERIFY2(p.plot->toolTip().contains(name), qPrintable(p.plot->toolTip()));
    }
    // The red line of the filter graph is the second filter's envelope.
    e.SetInput(kFilter1Start, 11);
    e.SetInput(kFilter2Start, -22);
    e.Select(kFilter2Start);
    QVERIFY(e.page().FilterPlot->isVisible());
    QCOMPARE(e.page().FilterPlot->whiteLine()->at(0), QPointF(0, 11));
    QCOMPARE(e.page().FilterPlot->redLine()->at(0), QPointF(0, -22));
  }
};

QTEST_MAIN(EditSoundLayoutTest)
#include "EditSoundLayoutTest.moc"
