// The History page in the window with recording ports: commands and edits make its entries,
// Back and Forward send exactly the rows that differ, in row order, and nothing for an equal
// sound; the history comes back after a restart, a damaged file is set aside and said, and an
// entry is saved as a sound under a name that cannot leave mySounds.
#include <QtTest>

#include "EditorWindow.h"
#include "SentRows.h"
#include "HistoryFile.h"
#include "ParameterTables.h"
#include "ProgramSettings.h"
#include "RecallRows.h"
#include "QtText.h"
#include "SoundFile.h"
#include "SysExBytes.h"
#include "TempDir.h"

using namespace vexmora;
using test::RowsSent;

namespace {

constexpr int kLevel = 21, kTune = 30;  // High Level and Tune of OSC1, both scalars

QStringList Names(const HistoryPage& page) {
  QStringList names;
  for (size_t i = 0; i < page.History().Count(); ++i) names << QString::fromStdString(page.History().Entry(i).name);
  return names;
}

// A history file in `userDir` of `count` sounds of the shipped tables, the newest the position.
void WriteHistoryFile(const std::filesystem::path& userDir, size_t count) {
  ProgramModel shipped(DiscardingOutput());
  LoadProgramTables(shipped, std::filesystem::path(VEXMORA_DATA_DIR) / "Data");
  const HistoryValues sound = SoundValues(shipped.InputGrid);
  SoundHistory history(count);
  for (size_t n = 0; n < count; ++n) history.Add("RND In " + std::to_string(n), sound);
  std::filesystem::create_directories(userDir / "mySounds");
  SaveSoundHistory(history, userDir / "mySounds" / kHistoryFileName);
}

// A single edit, as the edit page makes it: written and sent.
void Edit(test::EditorWindow& e, int row, int32_t value) {
  ShowRowValue(e.model, row, std::to_string(value));
  SendValue(e.model, row, value);
}

}  // namespace

class HistoryPageTest : public QObject {
  Q_OBJECT
 private slots:
  void commandsAndEditsMakeEntriesAndBackSendsOnlyWhatDiffers() {
    test::EditorWindow e;
    HistoryPage& page = *e.w->historyPage();
    e.w->initSoundItem()->trigger();
    const std::string level = e.model.InputGrid.Cell(EditCol::Input, kLevel);
    const std::string tune = e.model.InputGrid.Cell(EditCol::Input, kTune);
    Edit(e, kTune, 100);
    Edit(e, kLevel, 5);
    e.w->initSoundItem()->trigger();  // the edits are kept before the load
    // The sound the editor started with comes first: the first load kept it.
    QCOMPARE(Names(page), QStringList({"Init Sound", "Edits", "Init Sound", "Start"}));

    size_t from = e.midOut.sent.size();
    page.BackClick();  // to the edits: both rows, in row order
    QCOMPARE(RowsSent(e, from), std::vector<int>({kLevel, kTune}));
    QCOMPARE(e.model.InputGrid.Cell(EditCol::Input, kLevel), std::string("5"));
    QCOMPARE(e.model.InputGrid.Cell(EditCol::Input, kTune), std::string("100"));

    from = e.midOut.sent.size();
    page.BackClick();  // to the first load: the same two rows back
    QCOMPARE(RowsSent(e, from), std::vector<int>({kLevel, kTune}));
    QCOMPARE(e.model.InputGrid.Cell(EditCol::Input, kLevel), level);
    QCOMPARE(e.model.InputGrid.Cell(EditCol::Input, kTune), tune);
    QVERIFY(page.History().CanGoBack());  // to the start-up sound

    from = e.midOut.sent.size();
    page.ForwardClick();
    page.ForwardClick();  // to the newest: the init sound again
    QCOMPARE(RowsSent(e, from).size(), size_t(4));
    QCOMPARE(e.model.InputGrid.Cell(EditCol::Input, kLevel), level);

    from = e.midOut.sent.size();
    page.Recall(0);  // the sound it holds already: nothing to send
    page.ForwardClick();
    QCOMPARE(e.midOut.sent.size(), from);
    QCOMPARE(Names(page).size(), 4);

    // The random commands name their entries, the chance among them.
    QTest::mouseClick(e.w->randomPage()->ChanceButton, Qt::LeftButton);
    QTest::mouseClick(e.w->randomPage()->RandomizeListButton, Qt::LeftButton);
    QCOMPARE(Names(page).mid(0, 2), QStringList({"RND List", "RND 20 %"}));
  }

  void theHistoryComesBackAfterARestartAndADamagedFileIsSetAside() {
    std::filesystem::path folder;
    test::TempDir kept;
    {
      test::EditorWindow e;
      e.w->initSoundItem()->trigger();
      Edit(e, kLevel, 7);
      e.w->initSoundItem()->trigger();
      e.w->close();  // saves the history
      std::filesystem::copy(e.programDir, kept.path(), std::filesystem::copy_options::recursive);
    }
    test::EditorWindow again(true, kept.path());
    // A run without a command adds no start of its own.
    QCOMPARE(Names(*again.w->historyPage()), QStringList({"Init Sound", "Edits", "Init Sound", "Start"}));
    QCOMPARE(again.dialogs.errors, std::vector<std::string>{});

    const std::filesystem::path file = kept / "mySounds" / kHistoryFileName;
    std::string bytes = test::ReadBytes(file);
    bytes.resize(bytes.size() / 2);  // cut short, as a full disk leaves it
    test::WriteBytes(file, bytes);
    test::EditorWindow damaged(true, kept.path());
    QCOMPARE(damaged.w->historyPage()->History().Count(), size_t(0));
    QCOMPARE(damaged.dialogs.errors.size(), size_t(1));
    QVERIFY2(damaged.dialogs.errors.front().rfind("The history of sounds was not loaded", 0) == 0,
             damaged.dialogs.errors.front().c_str());
    QCOMPARE(damaged.dialogs.errorTexts.front(), MessageText::FileSystem);  // it names the file
    QCOMPARE(test::ReadBytes(damaged.programDir / "mySounds" / "History.vxh.bad"), bytes);
  }

  void anEntryIsSavedAsASoundUnderItsNameInsideMySounds() {
    test::EditorWindow e;
    HistoryPage& page = *e.w->historyPage();
    e.w->initSoundItem()->trigger();
    Edit(e, kLevel, 9);
    e.w->initSoundItem()->trigger();
    page.HistoryList->setCurrentRow(1);  // the edits
    page.StarClick();
    QVERIFY(page.History().Entry(1).starred);
    page.NameEdit->setText(QStringLiteral("../Bright/Lead"));
    page.RenameClick();
    QCOMPARE(page.History().Entry(1).name, std::string("../Bright/Lead"));
    page.SaveAsSoundClick();
    const std::filesystem::path sound = e.programDir / "mySounds" / "_Bright_Lead.vxf";
    QVERIFY2(std::filesystem::exists(sound), qPrintable(page.HistoryStatus->text()));
    const std::vector<std::string> lines = ReadSoundLines(sound);
    QCOMPARE(lines.front(), std::string(kSoundFileMark));
    const std::vector<int> rows = SoundLineRows(e.model.InputGrid);
    const size_t level = static_cast<size_t>(std::find(rows.begin(), rows.end(), kLevel) - rows.begin());
    QCOMPARE(lines[level + 1], std::string("9"));
    QCOMPARE(lines.back(), std::string("../Bright/Lead"));
    QCOMPARE(lines[lines.size() - 2], FromQString(e.w->soundInfoPage()->CategoryCombo->currentText()));
  }

  void aHistoryThatCannotBeSavedIsSaidOnceAndKept() {
    test::EditorWindow e;
    const std::filesystem::path sounds = e.programDir / "mySounds";
    std::filesystem::remove_all(sounds);
    test::WriteBytes(sounds, "not a folder");  // nothing can be written inside it
    for (int i = 0; i < 3; ++i) {
      e.w->initSoundItem()->trigger();
      QTest::qWait(HistoryPage::kSaveDelayMs + 200);
    }
    QCOMPARE(e.dialogs.errors.size(), size_t(1));
    QVERIFY2(e.dialogs.errors.front().rfind("The history of sounds could not be saved: ", 0) == 0,
             e.dialogs.errors.front().c_str());
    QCOMPARE(e.dialogs.errorTexts.front(), MessageText::FileSystem);  // it names the file
    QCOMPARE(e.w->historyPage()->History().Count(), size_t(4));  // the start-up sound and the loads
  }

  // A saved bound that cannot be read is said on the page's status line and the default taken;
  // a file holding more than the bound is cut only when the user says so, else the bound rises.
  void aFileLongerThanTheBoundIsCutOnlyWhenTheUserSaysSo() {
    struct Case {
      const char* saved;  // the setting, or nothing
      size_t held;        // sounds in the file
      bool keepAll;       // the answer to the question, when there is one
      size_t kept;
      int bound;
      bool badBoundSaid;
    };
    const Case cases[] = {
        {"garbage", 1000, true, 1000, 1000, true}, {"-7", 1000, true, 1000, 1000, true},
        {"2147483648", 1000, false, 500, 500, true}, {"20", 30, true, 30, 30, false},
        {"20", 30, false, 20, 20, false},          {nullptr, 500, false, 500, 500, false},
    };
    for (const Case& c : cases) {
      const QString what = QStringLiteral("%1, %2 held").arg(c.saved ? c.saved : "no setting").arg(c.held);
      test::ScriptedDialogs dialogs;
      dialogs.confirmAnswers.push_back(c.keepAll);
      test::EditorWindow e(test::WindowSetup{.prepare =
                                                 [&](const std::filesystem::path& user) {
                                                   if (c.saved)
                                                     ProgramSettings().setValue(QStringLiteral("history/bound"),
                                                                                QString::fromUtf8(c.saved));
                                                   WriteHistoryFile(user, c.held);
                                                 },
                                             .dialogs = &dialogs});
      const HistoryPage& page = *e.w->historyPage();
      const bool asked = c.held > (c.badBoundSaid || !c.saved ? kDefaultHistoryBound : std::stoul(c.saved));
      QVERIFY2(dialogs.questions.size() == (asked ? 1u : 0u), qPrintable(what));
      if (asked)
        QVERIFY2(dialogs.questions.front().find(" holds " + std::to_string(c.held) +
                                                " sounds, more than the history keeps") != std::string::npos,
                 dialogs.questions.front().c_str());
      QVERIFY2(page.History().Count() == c.kept, qPrintable(what));
      QVERIFY2(page.BoundSpin->value() == c.bound, qPrintable(what));
      QVERIFY2(page.HistoryStatus->text().startsWith(QStringLiteral("The saved bound of the history \"")) ==
                   c.badBoundSaid,
               qPrintable(page.HistoryStatus->text()));
      QVERIFY2(dialogs.errors.empty(), qPrintable(what));

      // On the disk nothing goes but what the user let go, also at the next command.
      e.w->initSoundItem()->trigger();
      e.w->historyPage()->SaveNow();
      const StoredHistory onDisk =
          ReadSoundHistory(e.programDir / "mySounds" / kHistoryFileName, SoundLineRows(e.model.InputGrid).size());
      QVERIFY2(onDisk.oldestFirst.size() == std::min(c.kept + 1, static_cast<size_t>(c.bound)), qPrintable(what));
      QVERIFY2(!page.HistoryStatus->text().startsWith(QStringLiteral("The saved")), qPrintable(what));
    }
  }

  // A command's entry is added on top of the rows there, which stay the items they were, the
  // chosen one chosen; an entry cut by the bound makes the list anew.
  void newEntriesAreAddedOnTopAndACutMakesTheListAnew() {
    test::EditorWindow e;
    HistoryPage& page = *e.w->historyPage();
    QListWidget& list = *page.HistoryList;
    for (int i = 0; i < 10; ++i) e.w->initSoundItem()->trigger();
    list.setCurrentRow(3);
    std::vector<QListWidgetItem*> before;
    for (int row = 0; row < list.count(); ++row) {
      list.item(row)->setData(Qt::UserRole, QStringLiteral("shown before"));
      before.push_back(list.item(row));
    }
    e.w->initSoundItem()->trigger();
    Edit(e, kLevel, 3);
    page.BackClick();  // the edits kept on top, the position one row down, the choice with it
    QCOMPARE(list.count(), 13);  // with the start-up sound the first load kept
    for (size_t k = 0; k < before.size(); ++k) QCOMPARE(list.item(static_cast<int>(k) + 2), before[k]);
    QCOMPARE(list.currentRow(), 1);
    QVERIFY(list.item(1)->text().startsWith(QStringLiteral(">")));
    QVERIFY(!list.item(0)->text().startsWith(QStringLiteral(">")));
    QVERIFY(!list.item(2)->text().startsWith(QStringLiteral(">")));

    page.BoundSpin->setValue(10);  // the three oldest go
    QCOMPARE(list.count(), 10);
    for (int row = 0; row < list.count(); ++row) QVERIFY(!list.item(row)->data(Qt::UserRole).isValid());
    QCOMPARE(list.currentRow(), 1);
    QVERIFY(list.item(1)->text().startsWith(QStringLiteral(">")));
  }

  // The choice follows ">" as Back and Forward move it, so that Star, Rename and "Save As
  // Sound" act on the entry the list shows chosen; a choice of the user's stays until ">" moves.
  void theChoiceFollowsTheSoundInTheEditor() {
    test::EditorWindow e;
    HistoryPage& page = *e.w->historyPage();
    QListWidget& list = *page.HistoryList;
    e.w->initSoundItem()->trigger();
    Edit(e, kLevel, 9);
    e.w->initSoundItem()->trigger();  // Init Sound, Edits, Init Sound, Start
    e.w->pages()->setCurrentWidget(&page);
    const auto marked = [&] {
      for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->text().startsWith(QStringLiteral(">"))) return row;
      return -1;
    };
    QCOMPARE(marked(), 0);
    QCOMPARE(list.currentRow(), 0);
    struct Step {
      QPushButton* button;
      int row;  // where ">" and the choice are then
    };
    for (const Step& step : {Step{page.BackCmd, 1}, Step{page.BackCmd, 2}, Step{page.ForwardCmd, 1}}) {
      QTest::mouseClick(step.button, Qt::LeftButton);
      QCOMPARE(marked(), step.row);
      QCOMPARE(list.currentRow(), step.row);
      QVERIFY(list.currentItem()->isSelected());
    }
    QCOMPARE(page.NameEdit->text(), QString("Edits"));
    QTest::mouseClick(page.StarCmd, Qt::LeftButton);
    page.NameEdit->setText(QStringLiteral("Bright"));
    QTest::mouseClick(page.RenameCmd, Qt::LeftButton);
    QTest::mouseClick(page.SaveAsCmd, Qt::LeftButton);
    QCOMPARE(Names(page), QStringList({"Init Sound", "Bright", "Init Sound", "Start"}));
    QVERIFY(page.History().Entry(1).starred && !page.History().Entry(0).starred);
    QCOMPARE(ReadSoundLines(e.programDir / "mySounds" / "Bright.vxf").back(), std::string("Bright"));

    list.setCurrentRow(2);  // the user's choice, kept by a star, until ">" moves
    QTest::mouseClick(page.StarCmd, Qt::LeftButton);
    QVERIFY(page.History().Entry(2).starred);
    QCOMPARE(list.currentRow(), 2);
    QTest::mouseClick(page.ForwardCmd, Qt::LeftButton);
    QCOMPARE(list.currentRow(), 0);
    QCOMPARE(marked(), 0);
  }

  // "Save As Sound" names the file as the file system spells it, in the status line and in
  // the question before it overwrites.
  void aSavedSoundIsNamedAsTheFileSystemSpellsIt() {
    test::EditorWindow e;
    HistoryPage& page = *e.w->historyPage();
    e.w->initSoundItem()->trigger();
    const QString name = QString::fromUtf8("Mein Klang Gr\xc3\xb6\xc3\x9f" "e");
    page.NameEdit->setText(name);
    page.RenameClick();
    page.SaveAsSoundClick();
    const std::filesystem::path file = e.programDir / "mySounds" / (name + ".vxf").toStdU16String();
    QVERIFY2(std::filesystem::exists(file), qPrintable(page.HistoryStatus->text()));
    const QString shown = QString::fromStdU16String(file.u16string());
    QVERIFY(shown.contains(name + ".vxf"));
    QCOMPARE(page.HistoryStatus->text(), QStringLiteral("Saved as %1.").arg(shown));

    e.dialogs.confirmAnswers.push_back(false);
    page.SaveAsSoundClick();
    QCOMPARE(FileSystemToQString(e.dialogs.questions.back()),
             QStringLiteral("Do you really want to overwrite %1?").arg(shown));
  }

  void theBoundSetOnThePageDropsTheOldestButNotTheStarred() {
    test::EditorWindow e;
    HistoryPage& page = *e.w->historyPage();
    e.w->initSoundItem()->trigger();
    page.HistoryList->setCurrentRow(0);
    page.StarClick();  // the oldest, once the others come
    for (int i = 0; i < 11; ++i) e.w->initSoundItem()->trigger();
    QCOMPARE(page.History().Count(), size_t(13));  // with the start-up sound, the oldest
    page.BoundSpin->setValue(10);
    QCOMPARE(page.History().Count(), size_t(10));
    QVERIFY(page.History().Entry(9).starred);
    QCOMPARE(ProgramSettings().value(QStringLiteral("history/bound")).toInt(), 10);
  }
};

QTEST_MAIN(HistoryPageTest)
#include "HistoryPageTest.moc"
