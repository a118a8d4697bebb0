// The editor as an installed program starts it: the shipped data beside the program, the user's
// files in the user's data folder, and the tables the user changed read in place of the shipped.
#include <QtTest>

#include "EditorWindow.h"
#include "TableFile.h"

using namespace vexmora;

namespace {

namespace fs = std::filesystem;
using Installed = test::EditorWindow::Installed;

// Row 21 (High Level) with another address in the user's copy of the definition table.
constexpr int kRow = 21;

void WriteUsersDefinitions(const fs::path& user, const std::string& address) {
  Table Datagrid = NewDefinitionTable();
  LoadTableFile(Datagrid, fs::path(VEXMORA_DATA_DIR) / "Data" / "Data2.dat");
  Datagrid.SetCell(DefCol::Address1, kRow, address);
  fs::create_directories(user / "Data");
  SaveTableFile(Datagrid, user / "Data" / "Data2.dat");
}

}  // namespace

class InstalledProgramTest : public QObject {
  Q_OBJECT
 private slots:
  void theUsersFilesGoToTheUsersFolder() {
    test::EditorWindow e(Installed{}, true);
    for (const char* folder : {"mySounds", "myRandom", "myCleanup", "SyxData"})
      QVERIFY2(fs::is_directory(e.userDir / folder), folder);
    QCOMPARE(e.dialogs.errors, std::vector<std::string>{});
    const fs::path sound = e.userDir / "mySounds" / "pad.vxf";
    e.dialogs.saveAnswers.push_back(sound);
    e.w->SaveSoundClick();
    QCOMPARE(e.dialogs.saveRequests.back().folder, e.userDir / "mySounds");
    QVERIFY(fs::is_regular_file(sound));
    QVERIFY(!fs::exists(e.programDir / "mySounds" / "pad.vxf"));
  }

  void aChangedTableThatPassesTheCheckIsRead() {
    test::EditorWindow e(Installed{}, false, [](const fs::path& user) { WriteUsersDefinitions(user, "0777"); });
    QCOMPARE(e.dialogs.errors, std::vector<std::string>{});
    QCOMPARE(e.model.Datagrid.Cell(DefCol::Address1, kRow), std::string("0777"));
    QCOMPARE(e.model.Data.File("Data2.dat"), e.userDir / "Data" / "Data2.dat");
    QCOMPARE(e.model.Data.File("Data1.dat"), e.programDir / "Data" / "Data1.dat");
  }

  // A copy that does not pass is neither read nor put aside in silence: the user is told, and the
  // shipped set is read whole.
  void aBrokenChangedTableIsReportedAndTheShippedOnesAreRead() {
    struct Broken {
      const char* what;
      std::function<void(const fs::path&)> write;
      const char* problem;
    };
    const Broken cases[] = {
        {"unreadable", [](const fs::path& user) { test::WriteBytes(user / "Data" / "Data2.dat", "not a table\r\n"); },
         "Data2.dat"},
        {"an address twice", [](const fs::path& user) { WriteUsersDefinitions(user, "014C"); },
         "the same address as row"},
    };
    for (const Broken& c : cases) {
      test::EditorWindow e(Installed{}, false, c.write);
      qInfo("%s", c.what);
      QCOMPARE(e.dialogs.errors.size(), size_t(1));
      const std::string& error = e.dialogs.errors.front();
      const std::string opening = "Your changed tables (Data2.dat in " + (e.userDir / "Data").string() +
                                  ") do not pass the data check, so the shipped tables are used:\n";
      QVERIFY2(error.rfind(opening, 0) == 0, error.c_str());
      QVERIFY2(error.find(c.problem, opening.size()) != std::string::npos, error.c_str());
      QCOMPARE(e.dialogs.errorTexts.front(), MessageText::FileSystem);
      QCOMPARE(e.model.Data.File("Data2.dat"), e.programDir / "Data" / "Data2.dat");
      Table shipped = NewDefinitionTable();
      LoadTableFile(shipped, e.programDir / "Data" / "Data2.dat");
      QCOMPARE(e.model.Datagrid.Cell(DefCol::Address1, kRow), shipped.Cell(DefCol::Address1, kRow));
      QVERIFY2(fs::is_regular_file(e.userDir / "Data" / "Data2.dat"), "the user's copy is left for mending");
    }
  }
};

QTEST_MAIN(InstalledProgramTest)
#include "InstalledProgramTest.moc"
