// What the user set on the Random and CleanUp pages comes back at the next start: the random
// list with its switches and bounds, the spread, the chance, the clean-up list and the page
// shown. A change is kept a moment after it, before any close. "Reset" takes the shipped lists
// again; a kept list that is damaged is said and the shipped one used whole. The first command of a run keeps the
// start-up sound in the history, so that Back returns to it and no "Edits" comes unless the user typed.
#include <QtTest>

#include "CleanUp.h"
#include "EditorWindow.h"
#include "KeptLists.h"
#include "ListTables.h"
#include "RecallRows.h"
#include "SoundFile.h"
#include "TableFile.h"
#include "TempDir.h"

using namespace vexmora;
namespace fs = std::filesystem;

namespace {

constexpr int kLevel = 21, kTune = 30;  // High Level and Tune of OSC1, both scalars

// The editor closed as the user closes it, then started again on the same folders and settings.
void Restart(test::EditorWindow& e) {
  e.w->close();
  e.w.reset();
  e.Open();
}

fs::path UserFolder(const test::EditorWindow& e) { return e.userDir.empty() ? e.programDir : e.userDir; }

// The random list as the user leaves it: every entry on, two off, two with bounds of their own.
void SetRandomList(test::EditorWindow& e) {
  RandomPage& page = *e.w->randomPage();
  e.w->pages()->setCurrentWidget(&page);
  page.CategoryTabs->setCurrentIndex(5);
  QTest::mouseClick(page.Box(kOnOffTag), Qt::LeftButton, {}, QPoint(6, 8));
  Table& list = e.model.RndGrid;
  QCOMPARE(list.Cell(RndCol::Off, kLevel), std::string());
  list.SetCell(RndCol::High, kLevel, "100");
  list.SetCell(RndCol::Low, kLevel, "10");
  list.SetCell(RndCol::Low, kTune, "-5");
  list.SetCell(RndCol::Off, kTune, "F");
  list.SetCell(RndCol::Off, kTune + 1, "F");
}

// Two clean-up entries with values of their own.
void SetCleanUpList(test::EditorWindow& e) {
  for (int row : {kLevel, kTune}) AddToCleanUp(e.model.cleangrid, e.model.InputGrid, row);
  e.model.cleangrid.SetCell(CleanCol::Inp, 1, "64");
  e.model.cleangrid.SetCell(CleanCol::Inp, 2, "3");
}

}  // namespace

class KeptBetweenRunsTest : public QObject {
  Q_OBJECT
 private slots:
  void whatTheUserSetComesBackAtTheNextStart() {
    for (const bool installed : {false, true}) {
      qInfo() << (installed ? "installed" : "portable");
      test::EditorWindow e(test::WindowSetup{.installed = installed});
      SetRandomList(e);
      SetCleanUpList(e);
      e.w->randomPage()->spcmd->setValue(7);
      e.w->randomPage()->ChanceBox->setValue(35);
      e.w->pages()->setCurrentWidget(e.w->cleanUpPage());
      const std::string randomList = TableFileBytes(e.model.RndGrid), cleanUpList = TableFileBytes(e.model.cleangrid);

      Restart(e);
      QCOMPARE(e.dialogs.errors, std::vector<std::string>());
      QCOMPARE(TableFileBytes(e.model.RndGrid), randomList);
      QCOMPARE(TableFileBytes(e.model.cleangrid), cleanUpList);
      QCOMPARE(e.w->randomPage()->spcmd->value(), 7);
      QCOMPARE(e.w->randomPage()->Spread(), 7);
      QCOMPARE(e.w->randomPage()->ChanceBox->value(), 35);
      QCOMPARE(e.w->pages()->currentWidget(), e.w->cleanUpPage());
      // In the user's folders, as "Save Random" and "Save Cleanup" would write them.
      QCOMPARE(test::ReadBytes(KeptRandomListFile(UserFolder(e))), randomList);
      QCOMPARE(test::ReadBytes(KeptCleanUpListFile(UserFolder(e))), cleanUpList);
      if (installed) QVERIFY(!fs::exists(e.programDir / "myRandom" / kKeptRandomListName));
      // The kept list is the one the commands use: the off entries stay as they are.
      const std::string tune = e.model.InputGrid.Cell(EditCol::Input, kTune);
      e.w->randomPage()->RandomizeListButton->click();
      QCOMPARE(e.model.InputGrid.Cell(EditCol::Input, kTune), tune);
      const int level = std::stoi(e.model.InputGrid.Cell(EditCol::Input, kLevel));
      QVERIFY(level >= 10 && level <= 100);
    }
  }

  // A change is kept a moment after it, so that a crash does not lose it; a run that changes
  // nothing keeps nothing, and the shipped list stays the one the next start reads.
  void aChangeIsKeptBeforeTheEditorCloses() {
    test::EditorWindow e;
    const fs::path randomFile = KeptRandomListFile(e.programDir), cleanUpFile = KeptCleanUpListFile(e.programDir);
    Restart(e);
    QVERIFY(!fs::exists(randomFile) && !fs::exists(cleanUpFile));

    SetRandomList(e);
    SetCleanUpList(e);
    QTRY_COMPARE_WITH_TIMEOUT(fs::exists(randomFile) && fs::exists(cleanUpFile), true, 10000);
    QCOMPARE(test::ReadBytes(randomFile), TableFileBytes(e.model.RndGrid));
    QCOMPARE(test::ReadBytes(cleanUpFile), TableFileBytes(e.model.cleangrid));
    // The folder as a crash leaves it, the window never closed, read by the next start.
    test::TempDir crashed;
    fs::copy(e.programDir, crashed.path(), fs::copy_options::recursive);
    test::EditorWindow next(true, crashed.path());
    QCOMPARE(TableFileBytes(next.model.RndGrid), TableFileBytes(e.model.RndGrid));
    QCOMPARE(TableFileBytes(next.model.cleangrid), TableFileBytes(e.model.cleangrid));
  }

  // A list that cannot be kept is said, naming the file, and the editor goes on with it; the
  // next change tries again.
  void aListThatCannotBeKeptIsSaidAndTriedAgain() {
    test::EditorWindow e;
    const fs::path folder = e.programDir / "myRandom", file = folder / kKeptRandomListName;
    fs::remove_all(folder);
    test::WriteBytes(folder, "not a folder");  // nothing can be made inside it
    e.model.RndGrid.SetCell(RndCol::High, kLevel, "90");
    QTRY_COMPARE_WITH_TIMEOUT(e.dialogs.errors.size(), size_t(1), 10000);
    QCOMPARE(e.dialogs.errors.front(), "The random list could not be kept for the next start: Cannot create file " +
                                           file.string() +
                                           "\nEach change tries again, and so does closing the editor.");
    QCOMPARE(e.dialogs.errorTexts.front(), MessageText::FileSystem);

    fs::remove(folder);
    e.model.RndGrid.SetCell(RndCol::High, kLevel, "80");
    QTRY_COMPARE_WITH_TIMEOUT(fs::exists(file), true, 10000);
    QCOMPARE(test::ReadBytes(file), TableFileBytes(e.model.RndGrid));
    QCOMPARE(e.dialogs.errors.size(), size_t(1));
  }

  void resetTakesTheShippedListsAgain() {
    test::EditorWindow e;
    const std::string shipped = TableFileBytes(e.model.RndGrid);
    const std::string empty = TableFileBytes(NewCleanUpList());
    QCOMPARE(TableFileBytes(e.model.cleangrid), empty);
    SetRandomList(e);
    SetCleanUpList(e);
    const std::string randomList = TableFileBytes(e.model.RndGrid), cleanUpList = TableFileBytes(e.model.cleangrid);

    // Asked first: "No" leaves the lists as they are.
    e.dialogs.confirmAnswers = {false, false};
    e.w->randomPage()->ResetButton->click();
    e.w->cleanUpPage()->ResetButton->click();
    QCOMPARE(e.dialogs.questions.size(), size_t(2));
    QCOMPARE(TableFileBytes(e.model.RndGrid), randomList);
    QCOMPARE(TableFileBytes(e.model.cleangrid), cleanUpList);

    e.dialogs.confirmAnswers = {true, true};
    e.w->randomPage()->ResetButton->click();
    e.w->cleanUpPage()->ResetButton->click();
    QCOMPARE(TableFileBytes(e.model.RndGrid), shipped);
    QCOMPARE(TableFileBytes(e.model.cleangrid), empty);
    QVERIFY(!e.w->randomPage()->Box(kOnOffTag)->isChecked());

    Restart(e);
    QVERIFY(e.dialogs.errors.empty());
    QCOMPARE(TableFileBytes(e.model.RndGrid), shipped);
    QCOMPARE(TableFileBytes(e.model.cleangrid), empty);
  }

  void aDamagedKeptListIsSaidAndTheShippedOneUsedWhole() {
    struct Case {
      const char* name;
      const char* file;
      std::string bytes;  // empty: a folder in its place
      std::string why;
    };
    const std::string rndHeader = "Number\tFunction\tValues\tHigh\tLow\tInp\tOff/F\t\r\n";
    const Case cases[] = {
        {"a random list with a word for a number", "myRandom/Kept.rnd",
         rndHeader + "1\tA\t0...1\t\t\t\t\t\r\n2\tB\t0...1\t\t\t\t\t\r\nsix\tC\t0...1\t\t\t\t\t\r\n",
         " line 4 column Number: 'six' is not a valid integer value"},
        {"a random list that is a folder", "myRandom/Kept.rnd", "", ": it is a folder"},
        {"a clean-up list without its header", "myCleanup/Kept.cln", "21\tHigh Level\t0...127\t64\t\t\r\n",
         " line 1 column Number: the header must read \"Number\", not '21'"},
    };
    std::string shipped;
    {
      test::EditorWindow first;
      shipped = TableFileBytes(first.model.RndGrid);
    }
    for (const Case& c : cases) {
      qInfo() << c.name;
      test::EditorWindow e(test::WindowSetup{.prepare = [&](const fs::path& user) {
        const fs::path file = user / c.file;
        if (c.bytes.empty()) {
          fs::create_directories(file / "inside");
        } else {
          fs::create_directories(file.parent_path());
          test::WriteBytes(file, c.bytes);
        }
      }});
      const fs::path file = e.programDir / c.file;
      const bool random = std::string(c.file).ends_with(".rnd");
      QCOMPARE(e.dialogs.errors.size(), size_t(1));
      const std::string opened = c.why.rfind(": ", 0) == 0 ? "Cannot open file " : "";
      QCOMPARE(e.dialogs.errors.front(), "The list kept from the last run was not taken: " + opened + file.string() +
                                             c.why + "\nIt was set aside as " + file.string() + ".bad; " +
                                             (random ? "the shipped random list" : "an empty clean-up list") +
                                             " is used.");
      QCOMPARE(TableFileBytes(e.model.RndGrid), shipped);
      QCOMPARE(TableFileBytes(e.model.cleangrid), TableFileBytes(NewCleanUpList()));
      QVERIFY(fs::exists(file.string() + ".bad"));
      // Left as the start made it, the list is not kept: the next start takes the shipped one too.
      Restart(e);
      QVERIFY(!fs::exists(file));
      QCOMPARE(e.dialogs.errors.size(), size_t(1));
      QCOMPARE(TableFileBytes(e.model.RndGrid), shipped);
    }
  }

  void theFirstCommandOfARunKeepsTheStartUpSoundAndAddsNoEdits() {
    for (const bool typed : {false, true}) {
      qInfo() << (typed ? "typed" : "untyped");
      test::EditorWindow e;
      SetRandomList(e);
      e.w->randomPage()->RandomizeListButton->click();  // the last run ends on a drawn sound
      Restart(e);
      const HistoryValues start = SoundValues(e.model.InputGrid);
      const HistoryPage& page = *e.w->historyPage();
      QVERIFY(!(page.History().Entry(0).values == start));
      if (typed) {
        ShowRowValue(e.model, kTune, "100");
        SendValue(e.model, kTune, 100);
      }
      e.w->randomPage()->RandomizeListButton->click();
      QStringList names;
      for (size_t i = 0; i < page.History().Count(); ++i) names << QString::fromStdString(page.History().Entry(i).name);
      QCOMPARE(names, typed ? QStringList({"RND List", "Edits", "Start", "RND List", "Start"})
                            : QStringList({"RND List", "Start", "RND List", "Start"}));
      // Back (past the edits) returns to the sound the editor started with.
      e.w->historyPage()->BackClick();
      if (typed) e.w->historyPage()->BackClick();
      QCOMPARE(SoundValues(e.model.InputGrid), start);
    }
  }
};

QTEST_MAIN(KeptBetweenRunsTest)
#include "KeptBetweenRunsTest.moc"
