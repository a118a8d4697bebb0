// The windows under a real window manager (openbox on Xvfb, tests/support/desktop-session.sh):
// what the offscreen platform cannot show, since no window manager reads its windows there.
#include <QtTest>

#include <string>

#include "EditorWindow.h"
#include "RunCommand.h"
#include "SponsorWindow.h"

using namespace vexmora;

namespace {

// A window manager on a loaded machine may take seconds to manage and stack a new window (it
// has not even named its stacking list yet at first).
constexpr int kWait = 20000;

// What xprop says of a property, "" when it cannot.
std::string Property(const std::string& window, const std::string& property) {
  return test::RunCommand("xprop " + window + " " + property).out;
}

// The window's own X window (QWidget::winId keeps the first one's after a change of parent).
std::string Id(const QWidget* w) { return QString::number(w->windowHandle()->winId(), 16).toStdString(); }

// The program's windows as the window manager stacks them, bottom first.
std::vector<std::string> Stacking() {
  const std::string line = Property("-root", "_NET_CLIENT_LIST_STACKING");
  std::vector<std::string> ids;
  for (size_t at = line.find("0x"); at != std::string::npos; at = line.find("0x", at + 2))
    ids.push_back(line.substr(at + 2, line.find_first_of(", \n", at) - at - 2));
  return ids;
}

size_t Place(const std::vector<std::string>& stacking, const std::string& id) {
  const auto it = std::find(stacking.begin(), stacking.end(), id);
  return it == stacking.end() ? std::string::npos : static_cast<size_t>(it - stacking.begin());
}

}  // namespace

class WindowManagerTest : public QObject {
  Q_OBJECT
 private slots:
  // The sponsor window is a dialog of the main window: the window manager reads that from
  // WM_TRANSIENT_FOR and keeps it above the main window, also after a click into the latter.
  void theSponsorWindowStaysAboveTheMainWindowAsItsDialog() {
    test::EditorWindow e(test::WindowSetup{.sponsor = true, .activate = false, .connect = false});
    QVERIFY(QTest::qWaitForWindowExposed(e.w.get()));
    QTRY_COMPARE_WITH_TIMEOUT(e.sponsor->parentWidget(), e.w.get(), kWait);  // once the main window shows
    QVERIFY(QTest::qWaitForWindowExposed(e.sponsor));
    const std::string main = Id(e.w.get()), sponsor = Id(e.sponsor);
    QTRY_VERIFY2_WITH_TIMEOUT(Property("-id 0x" + sponsor, "WM_TRANSIENT_FOR").find("0x" + main) != std::string::npos,
                              Property("-id 0x" + sponsor, "WM_TRANSIENT_FOR").c_str(), kWait);

    // A click into the main window brings it to the front, under its dialog.
    test::RunCommand("xdotool mousemove --window 0x" + main + " 20 " + std::to_string(e.w->height() - 10) + " click 1");
    // Once the window manager has restacked them; a plain window of its own would stay under.
    QTRY_VERIFY2_WITH_TIMEOUT(Place(Stacking(), main) != std::string::npos &&
                                  Place(Stacking(), sponsor) != std::string::npos &&
                                  Place(Stacking(), sponsor) > Place(Stacking(), main),
                              Property("-root", "_NET_CLIENT_LIST_STACKING").c_str(), kWait);
  }
};

QTEST_MAIN(WindowManagerTest)
#include "WindowManagerTest.moc"
