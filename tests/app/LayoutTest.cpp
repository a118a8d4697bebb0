// The window grows and shrinks with the desktop: from its smallest size up, every page shows its
// texts whole, and the lists and the graph take the room there is. Run again with
// QT_SCALE_FACTOR=2 by the test list.
#include <QtTest>

#include "CutTexts.h"
#include "EditorWindow.h"
#include "MidiPage.h"
#include "MainWindow.h"

using namespace vexmora;

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += "\n  " + line;
  return all;
}

}  // namespace

class LayoutTest : public QObject {
  Q_OBJECT
 private slots:
  // 800 x 557 at a first start where the screen has the room; larger as the user likes, smaller
  // down to what the pages need; the next start comes back as the user left it.
  void theWindowCanBeResizedAndComesBackAsItWasLeft() {
    test::EditorWindow e;
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    if (room.width() >= 800 && room.height() >= 557)
      QCOMPARE(e.w->size(), QSize(800, 557));
    else  // a small screen, or one at a large scale: the window fits it, or takes its least size
      QCOMPARE(e.w->size(), QSize(800, 557).boundedTo(room).expandedTo(e.w->minimumSizeHint()));
    QVERIFY(e.w->minimumSize().width() <= 800 && e.w->minimumSize().height() <= 557);
    QVERIFY(e.w->maximumSize().width() > 2000 && e.w->maximumSize().height() > 2000);
    e.w->resize(1000, 690);
    e.w->close();
    e.Open();
    QCOMPARE(e.w->size(), QSize(1000, 690));
  }

  void noTextIsCut_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QSize>("size");
    const char* pages[] = {"Files", "Sound Spec", "Edit Sound", "Random", "CleanUp", "MIDI", "History"};
    for (int page : {0, 1, 2, 3, 4, 5, 6}) {
      QTest::addRow("%s at the smallest size", pages[page]) << page << QSize();
      QTest::addRow("%s at 800x557", pages[page]) << page << QSize(800, 557);
      QTest::addRow("%s at 1024x700", pages[page]) << page << QSize(1024, 700);
    }
  }
  void noTextIsCut() {
    QFETCH(int, page);
    QFETCH(QSize, size);
    test::EditorWindow e;
    e.w->resize(size.isValid() ? size : e.w->minimumSize());
    e.w->pages()->setCurrentIndex(page);
    QApplication::processEvents();
    const std::vector<std::string> cut = test::CutTexts(e.w->pages()->currentWidget());
    QVERIFY2(cut.empty(), Joined(cut).c_str());
  }

  // The MIDI page fits the window's first size, and what the window gives it beyond its least
  // size goes to the capture table: the lines above it and the address commands below keep theirs.
  void theCaptureTableTakesTheRoomOfTheMidiPage() {
    test::EditorWindow e;
    MidiPage& page = *e.w->midiPage();
    e.w->resize(800, 557);
    e.w->pages()->setCurrentWidget(&page);
    QApplication::processEvents();
    const QSize least = page.minimumSizeHint();
    QVERIFY2(least.width() <= page.width() && least.height() <= page.height(),
             qPrintable(QStringLiteral("least %1x%2, has %3x%4")
                            .arg(least.width()).arg(least.height()).arg(page.width()).arg(page.height())));
    // From the first size, wider and then higher too: the lines that wrap have one line each
    // already, so the capture table's share is all of it.
    const QSize first = page.size();
    const QSize grid = page.SyxGridView->size();
    const int gridTop = page.SyxGridView->y();
    const int addresses = page.Addresses->height();
    const QRect add = page.AddCmd->geometry();
    page.resize(first + QSize(300, 0));
    QCOMPARE(page.SyxGridView->size(), grid + QSize(300, 0));
    page.resize(first + QSize(300, 200));
    QCOMPARE(page.SyxGridView->size(), grid + QSize(300, 200));
    QCOMPARE(page.SyxGridView->y(), gridTop);
    QCOMPARE(page.Addresses->height(), addresses);
    QCOMPARE(page.AddCmd->geometry(), add.translated(300, 0));
    // At its least size the table still shows a few rows.
    page.resize(least);
    QVERIFY(page.SyxGridView->height() >= page.SyxGridView->minimumSizeHint().height());
  }

  // Each tab of category boxes on the Random page, at the smallest size: every box shows its
  // caption whole, inside its tab and clear of the others.
  void categoryBoxesStandApart() {
    test::EditorWindow e;
    e.w->resize(e.w->minimumSize());
    RandomPage* page = e.w->randomPage();
    e.w->pages()->setCurrentWidget(page);
    for (int t = 0; t < page->CategoryTabs->count(); ++t) {
      page->CategoryTabs->setCurrentIndex(t);
      QApplication::processEvents();
      QWidget* tab = page->CategoryTabs->widget(t);
      const QList<CategoryCheckBox*> boxes = tab->findChildren<CategoryCheckBox*>();
      QVERIFY(!boxes.isEmpty());
      for (CategoryCheckBox* box : boxes) {
        QVERIFY2(tab->rect().contains(box->geometry()), qPrintable(box->text()));
        for (CategoryCheckBox* other : boxes)
          if (other != box) QVERIFY2(!box->geometry().intersects(other->geometry()), qPrintable(box->text()));
      }
      const std::vector<std::string> cut = test::CutTexts(tab);
      QVERIFY2(cut.empty(), Joined(cut).c_str());
    }
  }

  // A bigger page gives its list all the height it gains, and the width too where the list can use it.
  void listsTakeTheRoomThePageGains_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("widthGained");
    QTest::addRow("the Random list") << 3 << QStringLiteral("RndGrid") << 0;
    QTest::addRow("the History list") << 6 << QStringLiteral("HistoryList") << 224;
  }
  void listsTakeTheRoomThePageGains() {
    QFETCH(int, page);
    QFETCH(QString, list);
    QFETCH(int, widthGained);
    test::EditorWindow e;
    e.w->pages()->setCurrentIndex(page);
    QWidget* shown = e.w->pages()->currentWidget();
    auto* grows = shown->findChild<QWidget*>(list);
    QVERIFY(grows);
    QApplication::processEvents();
    shown->resize(796, 500);
    const QSize before = grows->size();
    shown->resize(796 + 224, 500 + 143);
    QCOMPARE(grows->width(), before.width() + widthGained);
    QCOMPARE(grows->height(), before.height() + 143);
  }
};

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
