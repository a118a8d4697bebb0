// What desktop users expect around the Parts: keys for the common commands and a progress bar
// while the output's queue is sending.
#include <QMenuBar>
#include <QtTest>
#include <memory>

#include "EditorWindow.h"
#include "MainWindow.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

using namespace vexmora;
namespace fs = std::filesystem;

namespace {

struct Editor : test::EditorWindow {
  Editor() : test::EditorWindow(false) {}
};

}  // namespace

class DesktopTest : public QObject {
  Q_OBJECT
 private slots:
  void keysForTheCommonCommands() {
    Editor e;
    QTest::keyClick(e.w.get(), Qt::Key_O, Qt::ControlModifier);  // disconnected: the Files menu is off
    QVERIFY(e.dialogs.openRequests.empty());
    QTest::keyClick(e.w.get(), Qt::Key_F1);
    QCOMPARE(e.opened.size(), size_t(1));
    QCOMPARE(e.opened[0].filename(), fs::path("Help.txt"));

    e.Connect();
    e.dialogs.openAnswers.push_back(std::nullopt);
    QTest::keyClick(e.w.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(e.dialogs.openRequests.size(), size_t(1));
    QCOMPARE(e.dialogs.openRequests[0].title, std::string("Load Sound"));
    e.dialogs.saveAnswers.push_back(std::nullopt);
    QTest::keyClick(e.w.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(e.dialogs.saveRequests.size(), size_t(1));
    QVERIFY(e.w->undoItem()->isEnabled());
    QTest::keyClick(e.w.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!e.w->undoItem()->isEnabled());

    QCOMPARE(e.w->filesMenu()->title(), QString("&Files"));
    QCOMPARE(e.w->editMenu()->title(), QString("&Edit"));
    QCOMPARE(e.w->helpMenu()->title(), QString("&Help"));
  }

  // Where the desktop has no program for text files, or the user chose so, the documents show in
  // the program's own window; F1 does the same as "Help".
  void helpShowsInTheProgramWhenTheDesktopCannotOpenIt() {
    Editor e;
    e.desktopOpens = false;
    QTest::keyClick(e.w.get(), Qt::Key_F1);
    QCOMPARE(e.opened.size(), size_t(1));
    QVERIFY(e.w->Document() && e.w->Document()->isVisible());
    const QString help = e.w->Document()->Text->toPlainText();
    QCOMPARE(help, QString::fromLatin1(test::ReadBytes(e.programDir / "Data" / "Help.txt")));
    QVERIFY(e.w->Document()->windowTitle().startsWith(QStringLiteral("Help.txt")));
    QTest::mouseClick(e.w->Document()->CloseBtn, Qt::LeftButton);
    QVERIFY(!e.w->Document()->isVisible());
    // The build fills About.txt in; this copy of the data folder gets one of its own.
    test::WriteBytes(e.programDir / "Data" / "About.txt", "Vexmora Editor\r\nAbout it: caf\xe9\r\n");
    e.w->aboutItem()->trigger();
    QCOMPARE(e.opened.size(), size_t(2));
    QVERIFY(e.w->Document()->isVisible());
    QCOMPARE(e.w->Document()->Text->toPlainText(), QString::fromUtf8("Vexmora Editor\nAbout it: caf\u00e9\n"));
    QVERIFY(e.w->Document()->windowTitle().startsWith(QStringLiteral("About.txt")));
    // Escape closes it, with the focus in the text too.
    QVERIFY(QTest::qWaitForWindowActive(e.w->Document()));
    QTest::keyClick(e.w->Document()->Text, Qt::Key_Escape);
    QVERIFY(!e.w->Document()->isVisible());

    e.desktopOpens = true;
    e.w->showInProgramItem()->trigger();
    QVERIFY(e.w->showInProgramItem()->isChecked());
    e.w->helpItem()->trigger();
    QCOMPARE(e.opened.size(), size_t(2));  // the desktop is not asked
    QVERIFY(e.w->Document()->isVisible());
    QCOMPARE(e.w->Document()->Text->toPlainText(), help);

    // A document that is not there shows nothing and says why.
    e.w->Document()->hide();
    std::filesystem::remove(e.programDir / "Data" / "Help.txt");
    e.w->helpItem()->trigger();
    QVERIFY(!e.w->Document()->isVisible());
    QCOMPARE(e.dialogs.errors, std::vector<std::string>{"Cannot open file " +
                                                        (e.programDir / "Data" / "Help.txt").string() +
                                                        ": it does not exist"});
  }

  void aProgressBarShowsWhileMessagesAreWaiting() {
    Editor e;
    e.Connect();
    QVERIFY(!e.w->SendProgress()->isVisible());
    const QSize pages = e.w->centralWidget()->size();
    e.midOut.waiting = 400;
    QTRY_VERIFY(e.w->SendProgress()->isVisible());
    QCOMPARE(e.w->SendProgress()->maximum(), 400);
    QCOMPARE(e.w->SendProgress()->value(), 0);
    for (int i = 0; i < 100; ++i) e.midOut.sent.push_back({0xF0, 0xF7});
    e.midOut.waiting = 300;
    QTRY_COMPARE(e.w->SendProgress()->value(), 100);
    QCOMPARE(e.w->SendProgress()->maximum(), 400);
    e.midOut.waiting = 0;
    QTRY_VERIFY(!e.w->SendProgress()->isVisible());
    QCOMPARE(e.w->centralWidget()->size(), pages);  // the bar takes no room from the pages
  }
};

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
