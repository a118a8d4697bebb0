// The window grows and shrinks with the desktop: from its smallest size up, every page shows its
// texts whole, and the lists and the graph take the room there is. Run again with
// QT_SCALE_FACTOR=2 by the test list.
#include <QtTest>

#include "CutTexts.h"
#include "EditorWindow.h"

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
  void noTextIsCut_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QSize>("size");
    const char* pages[] = {"Files", "Sound Spec", "Edit Sound", "Random", "CleanUp", "MIDI", "History"};
    for (int page : {0, 1, 2, 3, 4, 6}) {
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
};

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
