// The editor's start on a data folder another editor holds: the error box names the folder and
// the process, and the start goes no further; once the other is gone the folder is free.
#include <QtTest>

#include "DataFolderClaim.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

using namespace vexmora;

class DataFolderClaimTest : public QObject {
  Q_OBJECT
 private slots:
  void aSecondEditorOnTheSameFolderSaysWhoHoldsItAndDoesNotStart() {
    test::TempDir dir;
    const ProgramFolders installed{dir / "program", dir / "user"};
    test::ScriptedDialogs dialogs;
    std::optional<DataFolderLock> first = ClaimDataFolder(installed, dialogs);
    QVERIFY(first);
    QVERIFY(std::filesystem::exists(dir / "user" / kDataFolderLockName));  // the user's folder, made for it
    QCOMPARE(dialogs.errors, std::vector<std::string>{});

    const std::string lockText = test::ReadBytes(dir / "user" / kDataFolderLockName);
    const std::string pid = lockText.substr(0, lockText.find('\n'));
    QVERIFY(!ClaimDataFolder(installed, dialogs));
    QCOMPARE(dialogs.errors.size(), size_t(1));
    QCOMPARE(dialogs.errorTexts.front(), MessageText::FileSystem);
    const std::string said = "The data folder " + (dir / "user").string() + " is in use by Vexmora Editor (process " +
                             pid + ").\nOne editor at a time can use a data folder";
    QVERIFY2(dialogs.errors.front().rfind(said, 0) == 0, dialogs.errors.front().c_str());
    QVERIFY2(dialogs.errors.front().find("This editor does not start") != std::string::npos,
             dialogs.errors.front().c_str());

    first.reset();  // the first editor closes
    dialogs.errors.clear();
    QVERIFY(ClaimDataFolder(installed, dialogs));
    QCOMPARE(dialogs.errors, std::vector<std::string>{});
  }
};

QTEST_MAIN(DataFolderClaimTest)
#include "DataFolderClaimTest.moc"
