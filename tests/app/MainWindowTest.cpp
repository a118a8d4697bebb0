// The main window started on a small data folder: its start-up state, start-up errors,
// the Sound Spec page, help and the sponsor window.
#include <QMenuBar>
#include <QtTest>
#include <functional>
#include <memory>

#include "Colour.h"
#include "Credits.h"
#include "CutTexts.h"
#include "EditorWindow.h"
#include "MainWindow.h"
#include "ProcessIds.h"
#include "ProjectHome.h"
#include "QtDialogs.h"
#include "QtText.h"
#include "TempDir.h"

using namespace vexmora;

namespace {

// A copy of the fixture data folder that a test may change.
struct ProgramFolder {
  // Each case builds its own folder, so what one case deletes, renames or spoils cannot reach the
  // next.
  test::TempDir dir;
  // Copying into a folder that exists puts the contents straight into it, so Data lies directly
  // under dir.path(). This overload throws on failure, so no case starts on half a copy.
  ProgramFolder() { std::filesystem::copy(VEXMORA_FIXTURE_DIR, dir.path(), std::filesystem::copy_options::recursive); }
};

// The window started in a program folder as it is, after the sponsor window as main.cpp does,
// with no MIDI device.
struct Started : test::EditorWindow {
  // The window works in the folder it is given, so that folder has to outlive it. The cases
  // declare the folder before Started, and locals are destroyed in reverse order. The empty input
  // and output lists with connect false are what make the start a disconnected one.
  explicit Started(const std::filesystem::path& programDir)
      : EditorWindow(test::WindowSetup{
            .folders = programDir, .inputs = {}, .outputs = {}, .sponsor = true, .activate = false, .connect = false}) {
  }
  // A reference because a unique_ptr cannot be copied; it also follows w if the base puts another
  // window there.
  std::unique_ptr<MainWindow>& window = w;  // the name the cases below give it
  // Column first, then row, as the table itself counts them, with row 0 the header. Cell(3, 2) is
  // the Selected text of table row 2, "Single" in the fixture. It reads the model's table, not
  // what the view shows.
  QString Cell(int col, int row) const { return ToQString(window->model().InputGrid.Cell(col, row)); }
  // Row first, then column, the other way round from Cell. The row is a table row, which ModelRow
  // turns into the view model's own count. Where the model gives no colour for the role the result
  // is an invalid QColor, which equals none of the colours expected below.
  QColor Shown(int row, int col, Qt::ItemDataRole role) const {
    auto* model = window->editSoundPage()->InputGridView->tableModel();
    return model->data(model->index(model->ModelRow(row), col), role).value<QColor>();
  }
};

}  // namespace

// Qt Test runs each private slot as a case of its own, and a slot whose name ends in _data
// supplies the rows for the slot it is named after. No state passes between the cases, as each
// builds its own window.
class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void startsDisconnectedOnTheMidiPage() {
    ProgramFolder folder;
    Started s(folder.dir.path());
    MainWindow& w = *s.window;
    QVERIFY(s.dialogs.ErrorsBesidesDataCheck().empty());

    QCOMPARE(w.pages()->count(), 8);
    const QStringList captions = {"Files", "Sound Spec", "Edit Sound", "Random", "CleanUp", "MIDI", "History", "Listen"};
    for (int i = 0; i < 8; ++i) {
      QCOMPARE(w.pages()->tabText(i), captions[i]);
      // Tab and page have separate flags: the tab stays enabled here while the page widget behind
      // it is disabled further down.
      QVERIFY2(w.pages()->isTabEnabled(i), "a disabled page can still be brought to the front");
    }
    QCOMPARE(w.pages()->currentWidget(), w.midiPage());
    // This exact size needs a screen with at least 800 x 557 available.
    QCOMPARE(w.size(), QSize(800, 557));

    QVERIFY(!w.filesPage()->isEnabled());
    QVERIFY(!w.editSoundPage()->isEnabled());
    QVERIFY(!w.randomPage()->isEnabled());
    QVERIFY(!w.randomPage()->Tab("Edit - Basic")->isEnabled());
    QVERIFY(!w.historyPage()->isEnabled());
    QVERIFY(!w.listenPage()->isEnabled());
    QVERIFY(w.soundInfoPage()->isEnabled());
    QVERIFY(w.cleanUpPage()->isEnabled());
    QVERIFY(w.midiPage()->isEnabled());
    QCOMPARE(w.randomPage()->CategoryTabs->tabText(w.randomPage()->CategoryTabs->currentIndex()), QString("All"));

    // A menu's own action is its entry in the menu bar, so this asks whether the menu can be
    // opened, not whether the items in it are enabled.
    QVERIFY(!w.filesMenu()->menuAction()->isEnabled());
    QVERIFY(!w.editMenu()->menuAction()->isEnabled());
    QVERIFY(w.helpMenu()->menuAction()->isEnabled());
    QStringList files;
    // Separators are written as "-" so that the one comparison covers their places as well as the
    // order of the items.
    for (QAction* a : w.filesMenu()->actions()) files << (a->isSeparator() ? "-" : a->text());
    QCOMPARE(files, QStringList({"&Load Sound", "&Save Sound", "&Init Sound", "&Get Sound", "I&mport SysEx...",
                                 "E&xport SysEx...", "-", "Load &Random", "Save R&andom", "-", "Load &Cleanup",
                                 "Save Clea&nup"}));
    // Every item of a menu has an access letter, none the same as another's in that menu.
    for (QMenu* menu : {w.filesMenu(), w.editMenu(), w.helpMenu()}) {
      // A new set for each menu, since the same letter may serve in two different menus.
      QSet<QChar> letters;
      for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        // indexOf gives -1 without an ampersand, and an ampersand at the very end marks no letter;
        // both fail here, before text()[at + 1] is read. For "I&mport SysEx..." at is 1 and the
        // letter is m.
        const qsizetype at = a->text().indexOf('&');
        QVERIFY2(at >= 0 && at + 1 < a->text().size(), qPrintable(a->text()));
        // Access keys ignore case, so "&S" and "&s" would clash.
        const QChar letter = a->text()[at + 1].toLower();
        QVERIFY2(!letters.contains(letter), qPrintable(a->text()));
        letters.insert(letter);
      }
    }

    QVERIFY(w.windowTitle().startsWith("Vexmora Editor"));
    // Something has to follow the name in the title; what it says is left open.
    QVERIFY(w.windowTitle().size() > QString("Vexmora Editor").size());

    // -1 is a combo box's index when nothing is selected, which fits a start with no devices.
    QCOMPARE(w.midiPage()->DevCombo->currentIndex(), -1);
    QVERIFY(!w.midiPage()->ConnectChk->isEnabled());
    // isHidden() asks about the view itself; isVisible() would also be false just because a parent
    // is not shown.
    QVERIFY(w.midiPage()->DatagridView->isHidden());
    // Table rows, counted with the header as row 0: in the fixture row 3 of the edit table is
    // Pitch.
    QCOMPARE(w.editSoundPage()->CurParamRow(), 3);
    QCOMPARE(w.cleanUpPage()->CurCleanRow, 2);
    QCOMPARE(w.randomPage()->CurRndRow, 1);
    QCOMPARE(w.midiPage()->CurSyxRow, 3);
    // The array counts from 0 and Box() from 1, so the two are one apart.
    QCOMPARE(w.randomPage()->CategoryBoxes[0], w.randomPage()->Box(1));
    QCOMPARE(w.randomPage()->CategoryBoxes[24]->text(), QString("OSC2 LFO2"));

    // Above the main window, as its dialog once it is on the screen: the window's dialogs
    // open above it.
    QTRY_COMPARE(s.sponsor->parentWidget(), s.window.get());
    // Giving a widget a new parent hides it, so this also proves that the sponsor window was shown
    // again after it became the main window's dialog.
    QVERIFY(s.sponsor->isVisible());
    QVERIFY(!(s.sponsor->windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(s.sponsor->windowType(), Qt::Dialog);
    QVERIFY(s.sponsor->isWindow());
    QCOMPARE(s.sponsor->parentWidget(), s.window.get());
    // Desktops stack dialogs by the transient parent of the native window, which is separate from
    // the widget's parent, so both are checked.
    QCOMPARE(s.sponsor->windowHandle()->transientParent(), s.window->windowHandle());
    // The look's size at least, wider where its lines need it.
    QVERIFY(s.sponsor->width() >= 536 && s.sponsor->height() >= 403);
    // The address line is worked out from kProjectHome rather than written out, as its text
    // depends on what the build sets; the case that follows checks both forms word for word.
    const std::pair<QLabel*, QString> texts[] = {
        {s.sponsor->TitleLabel, "Vexmora Editor"},
        {s.sponsor->InvitationLabel,
         "If you find this program useful there is a possibility to make a donation... to sponsor the initiative"},
        {s.sponsor->InvitationEndLabel, "to make this program...."},
        {s.sponsor->ContributionLabel, "Please make a contribution by sending money by mail to"},
        {s.sponsor->AddressLabel, QString::fromStdString(SponsorAddressLine(kProjectHome))},
        {s.sponsor->ThanksLabel, "Thanks!"}};
    for (const auto& [label, text] : texts) QCOMPARE(label->text(), text);
    const std::vector<std::string> cut = test::CutTexts(s.sponsor);
    // front() on an empty vector is undefined, and the message may be evaluated even when the
    // check holds, hence the guard.
    QVERIFY2(cut.empty(), cut.empty() ? "" : cut.front().c_str());
    // The project has no postal address: no label shows a stand-in for one.
    for (QLabel* label : s.sponsor->findChildren<QLabel*>())
      for (const char* invented : {"Musterstadt", "Postfach", "example.org"})
        QVERIFY2(!label->text().contains(invented), qPrintable(label->text()));
  }

  // The address line names the project's home once the build sets one, and until then how to help.
  void sponsorAddressLineNamesTheHomeOrHowToHelp_data() {
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("line");
    // An empty home selects the text on how to help; any mention of a project address would be
    // wrong there.
    QTest::newRow("no home") << ""
                             << "the project once it has a postal address. Until then, share an address table "
                                "learnt from your Triton.";
    QTest::newRow("home") << "https://example.net/x"
                          << "the Vexmora Editor project, https://example.net/x.";
  }
  void sponsorAddressLineNamesTheHomeOrHowToHelp() {
    QFETCH(QString, home);
    QFETCH(QString, line);
    QCOMPARE(QString::fromStdString(SponsorAddressLine(home.toStdString())), line);
  }

  void showsTheEditTableWithNamesRangesColoursAndInitialValues() {
    ProgramFolder folder;
    Started s(folder.dir.path());
    auto* view = s.window->editSoundPage()->InputGridView;
    // The view's rows leave out the table's header row, so the fixture's table rows 1 to 5 make
    // five.
    QCOMPARE(view->model()->rowCount(), 5);  // four parameters and the blank row under the header
    QCOMPARE(view->model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Selected"));
    // The given widths, or what the longest text needs.
    QCOMPARE(view->columnWidth(0), 150);
    QVERIFY(view->columnWidth(2) >= 32);
    QCOMPARE(view->rowHeight(0), 20);

    struct Row {
      int row;
      QString function, values, input, selected;
    };
    // Pitch starts at 0, not at its lowest value of -99. Osc Mode also starts at 0, but shows the
    // text its option list gives for that value, where Pitch and Marked show the number. Program
    // Basic is a heading and has no range or value.
    const Row rows[] = {{1, "Program Basic", "", "", ""},
                        {2, "Osc Mode", "0...2", "0", "Single"},
                        {3, "Pitch", "-99...99", "0", "0"},
                        {4, "Marked", "0...127", "0", "0"},
                        {5, "", "", "", ""}};
    for (const Row& r : rows) {
      QCOMPARE(s.Cell(0, r.row), r.function);
      QCOMPARE(s.Cell(1, r.row), r.values);
      QCOMPARE(s.Cell(2, r.row), r.input);
      QCOMPARE(s.Cell(3, r.row), r.selected);
    }
    QCOMPARE(s.Shown(1, 0, Qt::BackgroundRole), QColor(0x97, 0x95, 0x8C));
    QCOMPARE(s.Shown(1, 0, Qt::ForegroundRole), QColor(Qt::black));
    QCOMPARE(s.Shown(2, 1, Qt::BackgroundRole), QColor(0x6C, 0x6B, 0x66));
    QCOMPARE(s.Shown(2, 1, Qt::ForegroundRole), QColor(0xC0, 0xC0, 0xC0));
    // This colour comes from the fixture's definition table, where it is written $00ADB3B4 with
    // blue first and red last: B4 is red, B3 green and AD blue.
    QCOMPARE(s.Shown(4, 3, Qt::BackgroundRole), QColor(0xB4, 0xB3, 0xAD));

    auto* model = view->tableModel();
    // These indexes are the view model's own rows, not passed through ModelRow. The input column
    // can be typed in; Selected follows from the input, so it cannot.
    QVERIFY(model->flags(model->index(1, 2)) & Qt::ItemIsEditable);
    QVERIFY(!(model->flags(model->index(1, 3)) & Qt::ItemIsEditable));
  }

  void startsOnTheShippedDataWithoutAnError() {
    // Started in the shipped folder itself, not in a copy.
    Started s(VEXMORA_DATA_DIR);
    // The whole list must be empty here, the data check's reports included, unlike in the cases
    // that use ErrorsBesidesDataCheck().
    QVERIFY(s.dialogs.errors.empty());
    // A lower limit, so rows can be added to the shipped table without a change here.
    QVERIFY(s.window->model().InputGrid.RowCount() > 470);
    QCOMPARE(s.Cell(0, 1), QString("Edit - Basic"));
    QCOMPARE(s.Cell(0, 3), QString("Oscillator Mode"));
    QCOMPARE(s.Cell(3, 3), QString("Single"));
  }

  void aMissingDefinitionTableIsReportedAndTheWindowStillOpens() {
    ProgramFolder folder;
    const auto missing = folder.dir / "Data" / "Data2.dat";
    std::filesystem::remove(missing);
    Started s(folder.dir.path());
    // The data check says it first, and the loader again.
    QVERIFY(s.dialogs.errors.front().find("\nData2.dat: Cannot open file " + missing.string() + ": it does not exist") !=
            std::string::npos);
    QCOMPARE(s.dialogs.ErrorsBesidesDataCheck(),
             std::vector<std::string>{"Cannot open file " + missing.string() + ": it does not exist"});
    QVERIFY(s.window->isVisible());
    // The header and one blank row are left when no definition is read; the fixture's four
    // parameters would make it six.
    QCOMPARE(s.window->model().InputGrid.RowCount(), 2);
    QVERIFY(!s.window->editSoundPage()->isEnabled());
    QVERIFY(!s.window->filesMenu()->menuAction()->isEnabled());
  }

  void eachShippedFileMissingInTurnGivesItsMessageAndADisconnectedWindow() {
    for (const char* name : {"Data2.dat", "Data1.dat", "All.rnd", "init.vxf", "Help.txt"}) {
      test::TempDir dir;
      // A fresh copy for each file, so that exactly one is missing at a time.
      std::filesystem::copy(VEXMORA_DATA_DIR, dir.path(), std::filesystem::copy_options::recursive);
      const auto missing = dir / "Data" / name;
      std::filesystem::remove(missing);
      Started s(dir.path());
      // As a std::string the name can be compared and joined by its text; comparing the char
      // pointers would compare addresses.
      const std::string name_(name);
      // False for the two files that no loader opens at the start: the init sound waits for its
      // menu item, the help for its own.
      const bool readAtStart = name_ != "init.vxf" && name_ != "Help.txt";
      const std::string cannot = "Cannot open file " + missing.string() + ": it does not exist";
      // The data check reads every table but the help first, and says what is missing before the loaders do.
      if (name_ != "Help.txt")
        QVERIFY2(s.dialogs.errors.front().find("\n" + name_ + ": " + cannot) != std::string::npos, name);
      QCOMPARE(s.dialogs.ErrorsBesidesDataCheck(),
               readAtStart ? std::vector<std::string>{cannot} : std::vector<std::string>{});
      QVERIFY(s.window->isVisible());
      QVERIFY(!s.window->editSoundPage()->isEnabled() && !s.window->randomPage()->isEnabled());
      QVERIFY(!s.window->filesMenu()->menuAction()->isEnabled());
      QVERIFY(s.window->cleanUpPage()->isEnabled());
      if (name_ == "init.vxf") {
        // The menu is disabled but its item can still be triggered from code. Only now does the
        // loader try the file, so its message appears for the first time, and once.
        s.window->initSoundItem()->trigger();
        QCOMPARE(s.dialogs.ErrorsBesidesDataCheck(), std::vector<std::string>{cannot});
      }
    }
  }

  void aBadColourIsReportedAndLaterStepsStillRun() {
    ProgramFolder folder;
    test::WriteBytes(folder.dir / "Data" / "Data2.dat",
                     "Nr.\tName\tType\tHigh\tLow\t1\t2\t3\tAdd1\tAdd2\tAdd3\t\r\n"
                     "1\tA\tscl\t9\t0\t0000\t0001\t\t\tgrey\t\t\r\n");
    Started s(folder.dir.path());
    // The edit table's colours and then the random list's colours stop at that row; the cell
    // is reported once.
    const std::string at = (folder.dir / "Data" / "Data2.dat").string() + " line 2 column Add2: ";
    QCOMPARE(s.dialogs.ErrorsBesidesDataCheck(), std::vector<std::string>{at + "'grey' is not a valid integer value"});
    QCOMPARE(s.Cell(2, 1), QString("0"));  // initial values were still written
    QVERIFY(!s.window->randomPage()->isEnabled());
  }

  // Each case changes one file of the data folder. A bad file costs what it holds: the window
  // opens, and each error names the file and the line.
  void aBadFileCostsWhatItHoldsAndItsErrorsNameItsLine() {
    // The length is given because the zero bytes would otherwise end the string. The first line
    // ends at the CR LF, so the byte 1Ah opens the second, and that is the line the errors below
    // name.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // Each TAB ends one cell, so this line alone widens a table to 1000000 columns.
    const std::string tabs = std::string(1000000, '\t') + "\r\n";
    // 5 x 1024 x 1024 is the 5242880 the expected message gives; the message quotes only the first
    // 64 characters.
    const std::string huge(5 * 1024 * 1024, 'x');
    using Check = std::function<void(Started&)>;
    struct Case {
      const char* name;
      const char* file;
      // Takes the good file's bytes and returns the spoilt ones.
      std::function<std::string(const std::string&)> change;
      std::vector<std::string> errors;  // each after the file's path
      // Runs after the checks common to all cases, for what this one file should have cost or left
      // intact.
      Check check;
    };
    auto replaced = [](const std::string& what, const std::string& with) {
      // Captured by value, as both parameters may refer to temporaries that are gone when the case
      // runs. The text looked for must be in the fixture file: otherwise find gives npos and
      // replace throws.
      return [=](std::string text) { return text.replace(text.find(what), what.size(), with); };
    };
    const std::vector<Case> cases = {
        {"a line of a million TABs in the definition table",
         "Data2.dat",
         [&](const std::string& t) { return t + tabs; },
         {},
         [](Started& s) {
           QCOMPARE(s.window->model().Datagrid.ColCount(), 1000000);
           // The line of TABs counts as one more parameter: the header, five rows and the blank
           // one make seven.
           QCOMPARE(s.window->model().InputGrid.RowCount(), 7);
           // A range is written as low...high, so a row with neither leaves just the dots.
           QCOMPARE(s.Cell(1, 5), QString("..."));
           // The width of the definition table must not reach the edit view, which keeps its four
           // columns.
           QCOMPARE(s.window->editSoundPage()->InputGridView->model()->columnCount(), 4);
         }},
        {"a line of a million TABs in the option lists",
         "Data1.dat",
         [&](const std::string& t) { return t + tabs; },
         {},
         [](Started& s) { QCOMPARE(s.Cell(3, 2), QString("Single")); }},
        {"a line of a million TABs in the random list",
         "All.rnd",
         [&](const std::string& t) { return t + tabs; },
         {},
         [](Started& s) {
           QCOMPARE(s.window->model().RndGrid.ColCount(), 1000000);
           // The table holds every column that was read, but the view keeps to its seven.
           QCOMPARE(s.window->randomPage()->RndGridView->model()->columnCount(), 7);
         }},
        {"a colour of 5 MB",
         "Data2.dat",
         replaced("$00ADB3B4", huge),
         {" line 5 column Add2: '" + huge.substr(0, 64) + "...' (5242880 characters) is not a valid integer value"},
         [](Started& s) { QCOMPARE(s.Cell(2, 4), QString("0")); }},
        {"a picture as the definition table",
         "Data2.dat",
         [&](const std::string&) { return png; },
         {" line 2: the byte 1Ah is not text"},
         [](Started& s) { QCOMPARE(s.window->model().InputGrid.RowCount(), 2); }},
        {"some other text as the definition table",
         "Data2.dat",
         [](const std::string&) { return "hello\r\n"; },
         {" line 1 column Nr.: the header must read \"Nr.\", not 'hello'"},
         [](Started& s) { QCOMPARE(s.window->model().InputGrid.RowCount(), 2); }},
        {"a picture as the option lists",
         "Data1.dat",
         [&](const std::string&) { return png; },
         {" line 2: the byte 1Ah is not text"},
         [](Started& s) { QCOMPARE(s.Cell(3, 2), QString()); }},
        {"a picture as the random list",
         "All.rnd",
         [&](const std::string&) { return png; },
         {" line 2: the byte 1Ah is not text"},
         [](Started& s) { QCOMPARE(s.window->model().RndGrid.RowCount(), 2); }},
        {"a number of the random list that is none",
         "All.rnd",
         replaced("3\tPitch", "x\tPitch"),
         {" line 4 column Number: 'x' is not a valid integer value"},
         [](Started&) {}},
    };
    for (const Case& c : cases) {
      ProgramFolder folder;
      const auto file = folder.dir / "Data" / c.file;
      test::WriteBytes(file, c.change(test::ReadBytes(file)));
      Started s(folder.dir.path());
      std::vector<std::string> expected;
      // The cases give only what follows the path, as the folder differs on each run.
      for (const std::string& error : c.errors) expected.push_back(file.string() + error);
      // QVERIFY2 rather than QCOMPARE, so that a failure prints which case it was.
      QVERIFY2(s.dialogs.ErrorsBesidesDataCheck() == expected, c.name);
      QVERIFY2(s.window->isVisible() && !s.window->editSoundPage()->isEnabled(), c.name);
      // A failed QCOMPARE inside the check returns from the lambda only: the failure is recorded
      // and the next case still runs. A failure of the two checks above ends the whole loop.
      c.check(s);
    }
  }

  void theLeftoversOfAKilledSaveAreRemovedAtStart() {
    ProgramFolder folder;
    const std::string leftover = ".list." + std::to_string(test::NoProcessId()) + "-0.vexmora-save";
    const char* const folders[] = {"mySounds", "myRandom", "myCleanup", "SyxData", "Data"};
    for (const char* name : folders) {
      test::WriteBytes(folder.dir / name / leftover, "half a file");
      // A plain file beside each leftover shows that the start removes by name and does not empty
      // the folder.
      test::WriteBytes(folder.dir / name / "kept.txt", "a file of the user's");
    }
    Started s(folder.dir.path());
    QVERIFY(s.dialogs.ErrorsBesidesDataCheck().empty());
    for (const char* name : folders) {
      QVERIFY2(!std::filesystem::exists(folder.dir / name / leftover), name);
      QVERIFY2(std::filesystem::exists(folder.dir / name / "kept.txt"), name);
    }
  }

  void dataFolderNamesIgnoreCase() {
    ProgramFolder folder;
    std::filesystem::rename(folder.dir / "Data", folder.dir / "data");
    // The folder already has its new name at this point, so the path has to use it.
    std::filesystem::rename(folder.dir / "data" / "Data1.dat", folder.dir / "data" / "DATA1.DAT");
    Started s(folder.dir.path());
    QVERIFY(s.dialogs.ErrorsBesidesDataCheck().empty());
    // "Single" comes from the option lists, so it proves that both the renamed folder and the
    // renamed Data1.dat were found.
    QCOMPARE(s.Cell(3, 2), QString("Single"));
  }

  void soundSpecPageTakesACategoryAndThirtyCharacters() {
    ProgramFolder folder;
    Started s(folder.dir.path());
    auto* page = s.window->soundInfoPage();
    QCOMPARE(page->CategoryCombo->currentText(), QString("Keyboard"));
    QCOMPARE(page->CategoryCombo->count(), 16);
    QCOMPARE(page->CategoryCombo->itemText(15), QString("Drums"));
    QVERIFY(page->CategoryCombo->isEditable());

    s.window->pages()->setCurrentWidget(page);
    // Cleared first, as the typed letters would otherwise be added to "Keyboard".
    page->CategoryCombo->lineEdit()->clear();
    QTest::keyClicks(page->CategoryCombo->lineEdit(), "Choir");
    QCOMPARE(page->CategoryCombo->currentText(), QString("Choir"));

    // One character more than fits: the 31st is dropped and the first 30 stay.
    QTest::keyClicks(page->DescriptionEdit, QString(31, 'x'));
    QCOMPARE(page->DescriptionEdit->text(), QString(30, 'x'));
  }

  void helpOpensTheDocumentsAndSponsorComesBack() {
    ProgramFolder folder;
    Started s(folder.dir.path());
    s.window->helpItem()->trigger();
    s.window->aboutItem()->trigger();
    QCOMPARE(s.opened.size(), size_t(2));
    QCOMPARE(s.opened[0], folder.dir / "Data" / "Help.txt");
    QCOMPARE(s.opened[1], folder.dir / "Data" / "About.txt");
    QVERIFY(s.dialogs.ErrorsBesidesDataCheck().empty());

    QTest::mouseClick(s.sponsor->CloseBtn, Qt::LeftButton);
    QVERIFY(!s.sponsor->isVisible());
    QVERIFY(s.window->isVisible());
    // Closing only hid the sponsor window, so the same object is shown again.
    s.window->sponsorItem()->trigger();
    QVERIFY(s.sponsor->isVisible());
    s.window->sponsorItem()->trigger();  // already shown: stays shown
    QVERIFY(s.sponsor->isVisible());
    // Escape closes it as Return does.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
      // Opens it again for the second key, as the first has closed it; in the first round it is
      // already open.
      s.window->sponsorItem()->trigger();
      // Activation arrives from the desktop some time after the window is shown, and the key is
      // meant for an active window.
      QVERIFY(QTest::qWaitForWindowActive(s.sponsor));
      QTest::keyClick(s.sponsor, key);
      QVERIFY2(!s.sponsor->isVisible(), qPrintable(QKeySequence(key).toString()));
    }
  }

  // The program's file dialogs belong to the main window and open above the sponsor window,
  // which is one of the main window's windows and no longer above everything.
  void fileDialogsOpenAboveTheSponsorWindow() {
    ProgramFolder folder;
    Started s(folder.dir.path());
    // The sponsor window gets its parent only once it is on the screen, so the stacking means
    // nothing before this holds.
    QTRY_COMPARE(s.sponsor->parentWidget(), s.window.get());
    // The real file dialogs, not the scripted answers that the window itself was given in
    // s.dialogs.
    QtDialogs dialogs;
    dialogs.SetParent(s.window.get());
    QWidget* parent = nullptr;
    QWindow* transientParent = nullptr;
    bool sponsorShown = false;
    // OpenFile does not return until its dialog closes, so the look at the dialog is queued
    // beforehand and runs inside the dialog's own event loop. It only stores what it sees: a
    // failed check in here would leave the lambda before close() and the dialog would stay open.
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      parent = dialog->parentWidget();
      transientParent = dialog->windowHandle()->transientParent();
      sponsorShown = s.sponsor->isVisible();
      dialog->close();
    });
    // Closed without a choice, the dialog gives no file.
    QVERIFY(!dialogs.OpenFile({"LoadFile", "*.vxf", "vxf", folder.dir.path()}));
    QVERIFY(sponsorShown);
    QCOMPARE(parent, s.window.get());
    QCOMPARE(transientParent, s.window->windowHandle());
    QVERIFY(!(s.sponsor->windowFlags() & Qt::WindowStaysOnTopHint));
  }

  void closingTheWindowFreesTheSponsorWindow() {
    ProgramFolder folder;
    Started s(folder.dir.path());
    QVERIFY(s.sponsor);
    s.window->close();
    // No event loop runs between close() and this line, so the sponsor window must be gone by the
    // time close() returns. The pointer has to be one that turns null when its object is deleted.
    QVERIFY(!s.sponsor);
    QVERIFY(s.dialogs.ErrorsBesidesDataCheck().empty());
  }
};

// Supplies main(), which sets up the application and runs the cases. The .moc file is included
// after it because a class with Q_OBJECT defined in a .cpp file needs its generated code in the
// same file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
