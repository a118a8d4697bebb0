// Sound files, the "Files" page and the random list on the shipped data, with scripted
// dialogs and a recording output port.
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QtTest>
#include <memory>

#include "EditorWindow.h"
#include "Errors.h"
#include "ListTables.h"
#include "MainWindow.h"
#include "ParameterTables.h"
#include "QtDialogs.h"
#include "QtText.h"
#include "RunGuarded.h"
#include "ScriptedDialogs.h"
#include "SoundFile.h"
#include "TableFile.h"
#include "TempDir.h"
#include "TextCodec.h"

using namespace vexmora;
namespace fs = std::filesystem;

namespace {

// Inherits the harness's constructors, so a test can take the defaults or pass its own arguments,
// as the Müller test does with a flag, a source folder and a folder name. The helpers reach the
// live tables and pages through w, so they hold nothing of their own that could go stale.
struct Editor : test::EditorWindow {
  using test::EditorWindow::EditorWindow;
  Table& RndGrid() { return w->model().RndGrid; }
  std::string Flag(int row) { return RndGrid().Cell(RndCol::Off, row); }
  // Compares the Add3 text with the tag in decimal, from row 1 on because row 0 holds the column
  // headings. A tag without rows gives -1, which a caller must not hand on to Flag as a row.
  int FirstRowOf(int tag) {
    for (int r = 1; r <= ParameterCount(w->model().Datagrid); ++r)
      if (w->model().Datagrid.Cell(DefCol::Add3, r) == std::to_string(tag)) return r;
    return -1;
  }
  // A mouse click needs a visible target, so the random page is brought to the front first and
  // then the tab that is the box's direct parent. A box that sits on none of the tabs leaves the
  // current tab alone.
  void ClickBox(int tag) {
    RandomPage* page = w->randomPage();
    w->pages()->setCurrentWidget(page);
    for (int i = 0; i < page->CategoryTabs->count(); ++i)
      if (page->CategoryTabs->widget(i) == page->Box(tag)->parentWidget()) page->CategoryTabs->setCurrentIndex(i);
    // Clicks 6 pixels from the left edge, on the indicator: a check box stretched wider than its
    // label does not react to a click in the empty space, which is where its centre may lie.
    QTest::mouseClick(page->Box(tag), Qt::LeftButton, {}, QPoint(6, page->Box(tag)->height() / 2));
  }
  // Clicks the entry of the Files page shown with this name; false when there is none.
  bool ClickEntry(const QString& name) {
    // Does not switch pages, so the caller must have made the Files page current. The item's
    // rectangle is in viewport coordinates, which is why the click goes to the viewport and not to
    // the list itself.
    FilesPage* page = w->filesPage();
    QListWidgetItem* item = page->Item(name);
    if (!item) return false;
    QTest::mouseClick(page->FileList->viewport(), Qt::LeftButton, {}, page->FileList->visualItemRect(item).center());
    return true;
  }
};

// Takes the URLs that the desktop would open, for as long as it lives.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  // Qt calls the handler by the name given as text here, so renaming Open means changing this
  // string too, and Open must stay invokable through the meta-object.
  explicit UrlCatcher(std::function<void(const QUrl&)> take) : take_(std::move(take)) {
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open");
  }
  // The handlers are registered for the whole process, so the entry has to go before this object
  // does; otherwise a later file URL would still be routed here.
  ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  Q_INVOKABLE void Open(const QUrl& url) { take_(url); }

 private:
  std::function<void(const QUrl&)> take_;
};

}  // namespace

// Qt Test runs the private slots one after another. They share no members: each slot builds its
// own window, dialogs or folders, so a file written or a setting changed in one does not reach the
// next.
class FilesAndRandomTest : public QObject {
  Q_OBJECT
 private slots:
  void afterStartUpEveryEntryIsOffAndColoured() {
    Editor e;
    QVERIFY(e.dialogs.errors.empty());
    // Two rows more than there are parameters: the heading row 0 and the blank row after the last
    // one.
    QCOMPARE(e.RndGrid().RowCount(), ParameterCount(e.w->model().Datagrid) + 2);
    // "F" marks an entry as off. Rows that carry no value, such as category headings, have an
    // empty flag, so an empty flag means "on" only where CarriesValue holds.
    for (int r = 1; r <= ParameterCount(e.w->model().Datagrid); ++r)
      QCOMPARE(e.Flag(r), std::string(CarriesValue(e.w->model().InputGrid, r) ? "F" : ""));
    for (QCheckBox* box : e.w->randomPage()->CategoryBoxes) QVERIFY(!box->isChecked());
    QCOMPARE(e.RndGrid().RowBackground(2), std::optional<WinColour>(11383732));  // a category heading
    QCOMPARE(e.RndGrid().Cell(RndCol::Inp, 3), e.w->model().InputGrid.Cell(EditCol::Input, 3));
  }

  void tickingACategorySwitchesItsRowsAndScrollsToIt() {
    Editor e;
    e.ClickBox(8);  // "Filter1"
    QVERIFY(e.w->randomPage()->Box(8)->isChecked());
    // Rows of the ticked category lose their "F" while the others keep the one from start-up. Rows
    // without a value are passed over, since their flag is empty either way.
    for (int r = 1; r <= ParameterCount(e.w->model().Datagrid); ++r) {
      const bool inCategory = e.w->model().Datagrid.Cell(DefCol::Add3, r) == "8";
      if (CarriesValue(e.w->model().InputGrid, r)) QCOMPARE(e.Flag(r), std::string(inCategory ? "" : "F"));
    }
    QCOMPARE(ToQString(e.RndGrid().Cell(RndCol::Function, e.w->randomPage()->RndGridView->TopRow())),
             QString("Filter1"));
    QCOMPARE(e.w->randomPage()->CurRndRow, 1);
    e.ClickBox(8);
    // Unticking puts the mark back; the first row of the category stands for the rest.
    QCOMPARE(e.Flag(e.FirstRowOf(8)), std::string("F"));
  }

  void onOffSwitchesEverythingAndTicksTheBoxes() {
    Editor e;
    // Box 26 belongs to no single category: it switches all value rows at once and takes the
    // category boxes with it.
    e.ClickBox(26);
    for (int r = 1; r <= ParameterCount(e.w->model().Datagrid); ++r)
      if (CarriesValue(e.w->model().InputGrid, r)) QCOMPARE(e.Flag(r), std::string(""));
    // Row 0 is the heading of the same column, so a switch that started its loop one row too early
    // would show here.
    QCOMPARE(e.Flag(0), std::string("Off/F"));
    for (QCheckBox* box : e.w->randomPage()->CategoryBoxes) QVERIFY(box->isChecked());
    e.ClickBox(26);
    QCOMPARE(e.Flag(3), std::string("F"));
    for (QCheckBox* box : e.w->randomPage()->CategoryBoxes) QVERIFY(!box->isChecked());
  }

  void aTypedLowerCaseFBecomesUpperCase() {
    Editor e;
    e.w->pages()->setCurrentWidget(e.w->randomPage());
    GridView* grid = e.w->randomPage()->RndGridView;
    // The view's model leaves out the heading row and counts from 0, so model row 2 is table row
    // 3.
    const QModelIndex cell = grid->model()->index(2, RndCol::Off);  // row 3
    // Must come before visualRect: the rectangle of a cell scrolled out of sight lies outside the
    // viewport, and the click would miss it.
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QCOMPARE(e.w->randomPage()->CurRndRow, 3);
    QTest::keyClick(grid, Qt::Key_F, Qt::NoModifier);  // opens the editor with "f"
    QCOMPARE(e.Flag(3), std::string("F"));
    // Focus may reach the cell editor only after some events have run, so this polls instead of
    // checking once. The keys below go to whatever widget has the focus.
    QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    // Removes the one letter in the editor so that "x" stands alone. No Enter follows, so the
    // table has to take the text as it is typed, and letters other than "f" keep their case.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    QCOMPARE(e.Flag(3), std::string("x"));
  }

  void loadingAndSavingRandomLists() {
    Editor e;
    // Start-up leaves the flags at "F"; switching them on first lets the cancelled load below be
    // told from one that resets them.
    e.ClickBox(26);                                 // all on
    e.dialogs.openAnswers.push_back(std::nullopt);  // cancelled: nothing changes
    e.w->loadRandomItem()->trigger();
    QCOMPARE(e.Flag(3), std::string(""));
    QCOMPARE(e.dialogs.openRequests.back().title, std::string("Load Random List"));
    QCOMPARE(e.dialogs.openRequests.back().folder, e.dir / "myRandom");

    const fs::path shortList = e.dir / "myRandom" / "short.rnd";
    test::WriteBytes(
        shortList,
        "Number\tFunction\tValues\tHigh\tLow\tInp\tOff/F\t\r\n1\tX\t\t\t\t\t\t\r\n2\tY\t0...1\t1\t0\t9\t\t\r\n");
    // Row 10 lies beyond the short list loaded next. If loading only wrote over the first rows,
    // this text would survive; with the table down to 4 rows the cell reads as empty.
    e.RndGrid().SetCell(RndCol::High, 10, "gone");
    e.dialogs.openAnswers.push_back(shortList);
    e.w->loadRandomItem()->trigger();
    QVERIFY(e.dialogs.errors.empty());
    QCOMPARE(e.RndGrid().Cell(RndCol::Function, 2), std::string("Y"));
    QCOMPARE(e.RndGrid().Cell(RndCol::Inp, 2), std::string("9"));
    QCOMPARE(e.RndGrid().RowCount(), 4);  // the file's list: its rows and the blank one after them
    QCOMPARE(e.RndGrid().Cell(RndCol::High, 10), std::string(""));
    // The file leaves the Off/F column blank, yet row 2 comes out as "F" because it has a value
    // range: a loaded list starts with its entries off. Row 3 is the blank closing row and gets no
    // mark. The boxes are unticked to match.
    QCOMPARE(e.Flag(2), std::string("F"));
    QCOMPARE(e.Flag(3), std::string(""));
    for (QCheckBox* box : e.w->randomPage()->CategoryBoxes) QVERIFY(!box->isChecked());

    const fs::path saved = e.dir / "myRandom" / "mine.rnd";
    e.dialogs.saveAnswers.push_back(saved);
    e.w->saveRandomItem()->trigger();
    QVERIFY(fs::exists(saved));
    // The size is the witness for the refused overwrite: High in row 2 goes from "1" to "changed",
    // so a file written again would be 6 bytes longer.
    const auto size = fs::file_size(saved);
    e.RndGrid().SetCell(RndCol::High, 2, "changed");
    e.dialogs.saveAnswers.push_back(saved);
    e.dialogs.confirmAnswers.push_back(false);
    e.w->saveRandomItem()->trigger();
    QCOMPARE(e.dialogs.questions.back(), "Do you really want to overwrite " + saved.string() + "?");
    QCOMPARE(fs::file_size(saved), size);
  }

  // A file that fails to load changes nothing of the live list; the error names the file and
  // the line. The binary file is 64 KB of every byte value, the bad number sits on line 4.
  void aRandomListThatFailsToLoadLeavesTheLiveListWhole() {
    Editor e;
    e.ClickBox(26);  // all on, so that a half load would show in the flags too
    // The whole table as file bytes, so that a change to any cell, flags included, is caught by
    // one comparison.
    const std::string before = TableFileBytes(e.RndGrid());
    std::string binary(64 * 1024, '\0');
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>('0' + i % 80);
    binary[300] = '\x01';
    const std::string header = "Number\tFunction\tValues\tHigh\tLow\tInp\tOff/F\t\r\n";
    const std::pair<std::string, std::string> files[] = {
        {binary, " line 1: the byte 01h is not text"},
        {header + "6\tA\t0...1\t\t\t\t\t\r\n8\tB\t0...1\t\t\t\t\t\r\nnine\tC\t0...1\t\t\t\t\t\r\n",
         " line 4 column Number: 'nine' is not a valid integer value"},
    };
    for (const auto& [bytes, error] : files) {
      const fs::path file = e.dir / "myRandom" / "bad.rnd";
      test::WriteBytes(file, bytes);
      // Cleared for each file so that the comparison below sees the error of this load alone.
      e.dialogs.errors.clear();
      e.dialogs.openAnswers.push_back(file);
      e.w->loadRandomItem()->trigger();
      QCOMPARE(e.dialogs.errors, std::vector<std::string>{file.string() + error});
      QCOMPARE(TableFileBytes(e.RndGrid()), before);
      for (QCheckBox* box : e.w->randomPage()->CategoryBoxes) QVERIFY(box->isChecked());
    }
  }

  void savingASoundWritesItsLinesAndShowsItInTheBrowser() {
    Editor e;
    e.w->model().InputGrid.SetCell(EditCol::Input, 3, "2");
    e.w->soundInfoPage()->DescriptionEdit->setText("Warm pad");
    e.w->soundInfoPage()->CategoryCombo->setCurrentText("Strings");
    const fs::path file = e.dir / "mySounds" / "pad.vxf";
    e.dialogs.saveAnswers.push_back(file);
    e.w->saveSoundItem()->trigger();
    QVERIFY(e.dialogs.errors.empty());
    const std::vector<std::string> expected = SoundFileLines(e.w->model().InputGrid, "Strings", "Warm pad");
    // The three lines beside the values are the mark at the front and the category and description
    // at the end.
    QCOMPARE(int(expected.size()), e.ValueRows() + 3);
    QCOMPARE(test::ReadBytes(file), SoundFileBytes(expected));
    // Index 0 is the mark, so index 1 is the first row with a value, which is row 3 set above.
    QCOMPARE(expected[1], std::string("2"));
    // Nothing calls Rescan here: saving itself has to bring the browser's list up to date.
    QVERIFY(e.w->filesPage()->Item("pad.vxf"));

    e.dialogs.saveAnswers.push_back(file);
    e.dialogs.confirmAnswers.push_back(false);
    // Makes the grid differ from the saved file, so that unchanged bytes prove that the declined
    // overwrite wrote nothing.
    e.w->model().InputGrid.SetCell(EditCol::Input, 3, "1");
    e.w->saveSoundItem()->trigger();
    QCOMPARE(test::ReadBytes(file), SoundFileBytes(expected));
  }

  void loadingASoundSendsEveryValueInRowOrder() {
    Editor e;
    e.w->initSoundItem()->trigger();  // the start-up "0" lies outside the rows whose range starts at 1
    e.dialogs.saveAnswers.push_back(e.dir / "mySounds" / "a.vxf");
    e.w->model().InputGrid.SetCell(EditCol::Input, 4, "17");
    e.w->saveSoundItem()->trigger();
    Editor f;
    // The second window has its own program folder and its own recorder, so the messages counted
    // below come from the load and not from the edits made in the first window.
    fs::copy(e.dir / "mySounds" / "a.vxf", f.dir / "mySounds" / "a.vxf");
    f.dialogs.openAnswers.push_back(f.dir / "mySounds" / "a.vxf");
    f.w->loadSoundItem()->trigger();
    QVERIFY(f.dialogs.errors.empty());
    QCOMPARE(int(f.midOut.sent.size()), f.ValueRows());
    int previous = -1;
    for (const auto& m : f.midOut.sent) {
      QCOMPARE(m.size(), size_t(13));
      // Joins bytes 6 to 9, highest first, into one number: 01 02 03 04 gives 0x01020304. MIDI
      // data bytes stay below 80h, so the result is never negative and cannot equal the starting
      // -1. Just neighbouring messages are compared, which catches a row sent twice in succession.
      const int address = (m[6] << 8 | m[7]) << 16 | (m[8] << 8 | m[9]);
      QVERIFY(address != previous);
      previous = address;
    }
    QCOMPARE(f.w->model().InputGrid.Cell(EditCol::Input, 4), std::string("17"));
    // The random list shows the current values in its Inp column, so a load has to refresh that
    // table along with the input grid.
    QCOMPARE(f.RndGrid().Cell(RndCol::Inp, 4), std::string("17"));
    QCOMPARE(f.w->StatusText(), QString("Ready..."));
  }

  // Before the routing page the sends were rows 370, 371 (oscillator 1) and 432, 433 on the amp
  // pages; now they are 566, 567 and 571, 572, after the BUS Selects 565 and 570.
  void aSoundAndACleanUpListSavedBeforeTheRoutingPageFindTheSendsAtTheirNewRows() {
    Editor e;
    const Table& InputGrid = e.w->model().InputGrid;
    const std::vector<int> rows = SoundLineRows(InputGrid);
    const std::vector<std::string> init = ReadSoundLines(e.dir / "Data" / "init.vxf");
    std::vector<std::string> old = {init.front()};
    // Rebuilds the older layout from the init sound: lines of rows from 565 on are dropped, and
    // the four sends go in behind rows 369 and 431, where they used to stand. The values 40 to 43
    // are distinct, so a send that lands in the wrong row shows.
    for (size_t k = 0; k < rows.size(); ++k) {
      if (rows[k] >= 565) continue;
      old.push_back(init[k + 1]);
      if (rows[k] == 369) old.insert(old.end(), {"40", "41"});
      if (rows[k] == 431) old.insert(old.end(), {"42", "43"});
    }
    old.insert(old.end(), {"Bass", "Saved before"});
    test::WriteBytes(e.dir / "mySounds" / "old.vxf", SoundFileBytes(old));
    e.dialogs.openAnswers.push_back(e.dir / "mySounds" / "old.vxf");
    e.w->loadSoundItem()->trigger();
    QVERIFY(e.dialogs.errors.empty());
    QCOMPARE(int(e.midOut.sent.size()), e.ValueRows());
    // The old file has no line for the BUS Selects 565 and 570, so they are expected at "0", while
    // the sends arrive in their order at the new rows.
    const std::pair<int, const char*> expected[] = {{565, "0"},  {566, "40"}, {567, "41"},
                                                    {570, "0"},  {571, "42"}, {572, "43"}};
    for (const auto& [row, value] : expected) QCOMPARE(InputGrid.Cell(EditCol::Input, row), std::string(value));
    // The rows around the old places keep their own lines.
    for (int row : {369, 376, 431, 439}) {
      // The row must be one that carries a value; the search would otherwise end at rows.size()
      // and index past the value lines.
      const size_t k = size_t(std::find(rows.begin(), rows.end(), row) - rows.begin());
      QCOMPARE(InputGrid.Cell(EditCol::Input, row), init[k + 1]);
    }
    QCOMPARE(e.w->soundInfoPage()->DescriptionEdit->text(), QString("Saved before"));

    // Both numbers once belonged to sends, but the name decides: 370 still bears a send's name and
    // moves to 566, while 371 has a name that fits neither its number nor the new place and is
    // reported.
    test::WriteBytes(e.dir / "myCleanup" / "old.cln",
                     "Number\tFunction\tValues\tInp\tSelected\t\r\n370\tSend1 (MFX1)\t0...127\t64\t64\t\r\n"
                     "371\tNot a send\t0...127\t9\t9\t\r\n\t\t\t\t\t\r\n");
    e.dialogs.openAnswers.push_back(e.dir / "myCleanup" / "old.cln");
    e.w->loadCleanupItem()->trigger();
    QCOMPARE(e.dialogs.errors, std::vector<std::string>{"Left out of the list (no parameter of that name at their "
                                                        "number or where it moved): 371 (Not a send)."});
    QCOMPARE(e.w->model().cleangrid.Cell(CleanCol::Number, 1), std::string("566"));
    // The heading, the one row that was kept and the blank row after it.
    QCOMPARE(e.w->model().cleangrid.RowCount(), 3);
  }

  void initSoundNeedsNoDialogAndAShortFileStopsAtTheDescription() {
    Editor e;
    e.w->initSoundItem()->trigger();
    QVERIFY(e.dialogs.openRequests.empty());
    QVERIFY(e.dialogs.errors.empty());
    QCOMPARE(int(e.midOut.sent.size()), e.ValueRows());
    QCOMPARE(e.w->soundInfoPage()->DescriptionEdit->text(), QString("Init Sound"));

    std::string text = test::ReadBytes(e.dir / "Data" / "init.vxf");
    // Cuts at the last match, so the mark, the values and the category stay whole.
    text = text.substr(0, text.rfind("Init Sound"));  // the description line is missing
    test::WriteBytes(e.dir / "mySounds" / "short.vxf", text);
    // The init sound has already sent a full set; without this the count below would cover two
    // loads.
    e.midOut.sent.clear();
    e.dialogs.openAnswers.push_back(e.dir / "mySounds" / "short.vxf");
    e.w->loadSoundItem()->trigger();
    QCOMPARE(e.dialogs.errors,
             std::vector<std::string>{"List index out of bounds (" + std::to_string(e.ValueRows() + 2) + ")"});
    // The values are complete and in range, so they go out before the description is asked for.
    // The load then stops part way, which is why the status keeps its loading text.
    QCOMPARE(int(e.midOut.sent.size()), e.ValueRows());
    QCOMPARE(e.w->StatusText(), QString("Loading Sound..."));
  }

  // Rows 3 to 5 of the shipped tables are Oscillator Mode (an option, 0...2), Drum Kit (a
  // number, 0...63) and Voice Assign (an option, 0...1).
  void aSoundThatDoesNotFitChangesNothingAndALaterSaveWritesTheValuesBefore() {
    const std::string init = test::ReadBytes(fs::path(VEXMORA_DATA_DIR) / "Data" / "init.vxf");
    const std::string mark = "***VexmoraFile***\r\n";
    // Guards withLines: it cuts exactly 9 bytes after the mark, so the first three values must be
    // one digit and a line end of 2 bytes each. Changed shipped data fails here and not in a
    // puzzling way further down.
    QCOMPARE(init.substr(0, mark.size() + 9), mark + "0\r\n0\r\n0\r\n");
    const auto withLines = [&](const std::string& lines) { return mark + lines + init.substr(mark.size() + 9); };
    struct Case {
      const char* name;
      std::string bytes;
      std::string message;
    };
    const std::vector<Case> cases = {
        {"not a sound", "this is not a sound", "Line 1 (Oscillator Mode): the file ends before this line"},
        {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         "Line 1 (Oscillator Mode): '\x1A' is not a valid integer value"},
        {"not a number", withLines("0\r\nx\r\n0\r\n"), "Line 2 (Drum Kit): 'x' is not a valid integer value"},
        {"above High", withLines("0\r\n64\r\n0\r\n"), "Line 2 (Drum Kit): '64' is outside 0...63"},
        {"below Low", withLines("0\r\n-5\r\n0\r\n"), "Line 2 (Drum Kit): '-5' is outside 0...63"},
        {"-1 on an option row", withLines("0\r\n0\r\n-1\r\n"), "Line 3 (Voice Assign): '-1' is outside 0...1"},
    };
    for (const Case& c : cases) {
      // A fresh window for each case, so that one rejected file cannot hide damage done by
      // another.
      Editor e;
      // These settings differ from what the rejected files hold, so that a partly applied load
      // would show in the comparisons below.
      e.w->model().InputGrid.SetCell(EditCol::Input, 3, "2");
      e.w->model().InputGrid.SetCell(EditCol::Input, 4, "17");
      e.w->soundInfoPage()->CategoryCombo->setCurrentText("Organ");
      e.w->soundInfoPage()->DescriptionEdit->setText("Before");
      e.w->model().LastValueCode = "0011";
      e.dialogs.saveAnswers.push_back(e.dir / "mySounds" / "before.vxf");
      e.w->saveSoundItem()->trigger();
      // Taken after the save and before the load, so a difference later on can come only from the
      // rejected file.
      const std::string InputGrid = TableFileBytes(e.w->model().InputGrid), RndGrid = TableFileBytes(e.RndGrid());
      const QString status = e.w->StatusText();

      test::WriteBytes(e.dir / "mySounds" / "bad.vxf", c.bytes);
      e.dialogs.openAnswers.push_back(e.dir / "mySounds" / "bad.vxf");
      e.w->loadSoundItem()->trigger();
      QVERIFY2(e.dialogs.errors ==
                   std::vector<std::string>{(e.dir / "mySounds" / "bad.vxf").string() + ": " + c.message},
               c.name);
      QVERIFY2(e.midOut.sent.empty(), c.name);
      QVERIFY2(TableFileBytes(e.w->model().InputGrid) == InputGrid, c.name);
      QVERIFY2(TableFileBytes(e.RndGrid()) == RndGrid, c.name);
      QCOMPARE(e.w->StatusText(), status);
      QCOMPARE(e.w->soundInfoPage()->CategoryCombo->currentText(), QString("Organ"));
      QCOMPARE(e.w->soundInfoPage()->DescriptionEdit->text(), QString("Before"));
      QCOMPARE(e.w->model().LastValueCode, std::string("0011"));

      e.dialogs.saveAnswers.push_back(e.dir / "mySounds" / "after.vxf");
      e.w->saveSoundItem()->trigger();
      // Compares what the user would get on disk, which covers the mark, values, category and
      // description together.
      QVERIFY2(test::ReadBytes(e.dir / "mySounds" / "after.vxf") == test::ReadBytes(e.dir / "mySounds" / "before.vxf"),
               c.name);
      QVERIFY2(test::ReadBytes(e.dir / "mySounds" / "bad.vxf") == c.bytes, c.name);
    }
  }

  void aLongLoadedDescriptionIsShownAndSavedWholeAndTypingOnlyShortensIt() {
    Editor e;
    // 40 characters, 10 above the 30 that typing may reach. The space after \xE9 also ends the hex
    // escape.
    const std::string forty = "Caf\xE9 pad with a slow, warm rise of forty";  // Windows-1252
    std::string text = test::ReadBytes(e.dir / "Data" / "init.vxf");
    text = text.substr(0, text.rfind("Init Sound")) + forty + "\r\n";
    test::WriteBytes(e.dir / "mySounds" / "long.vxf", text);
    e.dialogs.openAnswers.push_back(e.dir / "mySounds" / "long.vxf");
    e.w->loadSoundItem()->trigger();
    QVERIFY(e.dialogs.errors.empty());
    QLineEdit* edit = e.w->soundInfoPage()->DescriptionEdit;
    QCOMPARE(edit->text(), ToQString(forty));
    e.dialogs.saveAnswers.push_back(e.dir / "mySounds" / "saved.vxf");
    e.w->saveSoundItem()->trigger();
    QCOMPARE(test::ReadBytes(e.dir / "mySounds" / "saved.vxf"), text);

    e.w->pages()->setCurrentWidget(e.w->soundInfoPage());
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_X);
    // The text is already over the limit, so the typed "x" is refused, but the excess that came
    // from the file is not cut off.
    QCOMPARE(edit->text().size(), 40);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), ToQString(forty.substr(1)));
    QCOMPARE(edit->cursorPosition(), 0);
    // At 39 characters the text is still over 30, so the key is refused again: the limit for
    // typing does not rise to the length that was loaded.
    QTest::keyClick(edit, Qt::Key_X);  // what was shortened does not grow back
    QCOMPARE(edit->text(), ToQString(forty.substr(1)));
    edit->selectAll();
    // The first key replaces the selection and brings the text down to one character; from there
    // typing runs up to 30 and the 31st key is dropped.
    QTest::keyClicks(edit, QString(31, 'y'));
    QCOMPARE(edit->text(), QString(30, 'y'));
  }

  void initSoundReadsNoFurtherThanTheLinesItTakes() {
    Editor e;
    std::string text = test::ReadBytes(e.dir / "Data" / "init.vxf");
    for (int i = 0; i < 1000; ++i) text += "not read\r\n";
    // Appended after start-up, so the menu item has to read the file anew. The size of SoundLines
    // then shows that reading ended at the description.
    test::WriteBytes(e.dir / "Data" / "init.vxf", text);
    e.w->initSoundItem()->trigger();
    QVERIFY(e.dialogs.errors.empty());
    QCOMPARE(int(e.w->model().SoundLines.size()), e.ValueRows() + 3);
    QCOMPARE(e.w->model().SoundLines.back(), std::string("Init Sound"));
    QCOMPARE(int(e.midOut.sent.size()), e.ValueRows());
  }

  void theBrowserLoadsAndDeletesTheClickedFile() {
    Editor e;
    FilesPage* page = e.w->filesPage();
    e.w->pages()->setCurrentWidget(page);
    // With no entry clicked the name is empty, which leaves the gap before the colon in the
    // expected error.
    QTest::mouseClick(page->LoadButton, Qt::LeftButton);  // nothing clicked yet
    QCOMPARE(e.dialogs.errors, std::vector<std::string>{"Cannot open file : it does not exist"});
    fs::copy(e.dir / "Data" / "init.vxf", e.dir / "mySounds" / "init copy.vxf");
    // The copy was made behind the page's back, so the list has to be read again before the entry
    // can be found.
    page->Rescan();
    QListWidgetItem* item = page->Item("init copy.vxf");
    QVERIFY(item);
    QTest::mouseClick(page->FileList->viewport(), Qt::LeftButton, {}, page->FileList->visualItemRect(item).center());
    QTest::mouseClick(page->LoadButton, Qt::LeftButton);
    QCOMPARE(int(e.midOut.sent.size()), e.ValueRows());
    QTest::mouseClick(page->DeleteButton, Qt::LeftButton);
    QVERIFY(!fs::exists(e.dir / "mySounds" / "init copy.vxf"));
    QVERIFY(!page->Item("init copy.vxf"));
    QTest::mouseClick(page->UpButton, Qt::LeftButton);  // ".." goes up to the program folder
    QVERIFY(page->Item("mySounds"));
  }

  // File names are file-system text (UTF-8 here), file contents Windows-1252: a program folder
  // "Müller" lists its sounds from the start, "Звук.vxf" loads and "Café é.vxf" is deleted.
  void theBrowserLoadsAndDeletesNamesOutsideAscii() {
    test::TempDir source;
    // The extra sounds go into a copy of the data, made before the window opens, so that the list
    // built at start-up already has to show them without a rescan.
    fs::copy(VEXMORA_DATA_DIR, source.path(), fs::copy_options::recursive);
    for (const char* name : {"Звук.vxf", "Café é.vxf"})
      fs::copy(source / "Data" / "init.vxf", source / "mySounds" / name);
    Editor e(true, source.path(), "Müller");
    const fs::path sounds = e.programDir / "mySounds";
    FilesPage* page = e.w->filesPage();
    e.w->pages()->setCurrentWidget(page);
    QVERIFY(page->Item(QString::fromUtf8("Café é.vxf")));

    QVERIFY(e.ClickEntry(QString::fromUtf8("Звук.vxf")));
    QTest::mouseClick(page->LoadButton, Qt::LeftButton);
    QCOMPARE(e.dialogs.errors, std::vector<std::string>{});
    QCOMPARE(int(e.midOut.sent.size()), e.ValueRows());
    QCOMPARE(e.w->soundInfoPage()->DescriptionEdit->text(), QString("Init Sound"));

    QVERIFY(e.ClickEntry(QString::fromUtf8("Café é.vxf")));
    QTest::mouseClick(page->DeleteButton, Qt::LeftButton);
    QVERIFY(!fs::exists(sounds / "Café é.vxf"));
    QVERIFY(!page->Item(QString::fromUtf8("Café é.vxf")));
    QVERIFY(page->Item(QString::fromUtf8("Звук.vxf")));

    // Gone behind the list's back: the error names the file as it was spelled.
    QVERIFY(e.ClickEntry(QString::fromUtf8("Звук.vxf")));
    fs::remove(sounds / "Звук.vxf");
    QTest::mouseClick(page->LoadButton, Qt::LeftButton);
    QCOMPARE(e.dialogs.errors, std::vector<std::string>{"Cannot open file " + (sounds / "Звук.vxf").string() + ": it does not exist"});
    // The error travels with the kind of text it holds, so that the box decodes the name as
    // file-system text and not as Windows-1252.
    QCOMPARE(e.dialogs.errorTexts, std::vector<MessageText>{MessageText::FileSystem});
  }

  // The real boxes read a path as the file system spells it and a cell text as Windows-1252.
  void theBoxesShowFileNamesAndCellTextsAsSpelled() {
    test::TempDir dir;
    // Neither the folder nor the file exists, so opening for reading and creating for writing both
    // fail on the same path.
    const fs::path missing = dir / "Müller" / "Звук.vxf";
    // Goes through UTF-16, so the expected text does not depend on the 8-bit decoding that is
    // under test.
    const QString shownPath = QString::fromStdU16String(missing.u16string());
    QtDialogs dialogs;
    QString shown;
    // A modal box runs its own event loop and blocks the test until it closes, so the answer has
    // to come from a timer. It repeats, and so serves the four boxes in turn.
    QTimer answer;  // reads the box that is open and closes it with its first button
    connect(&answer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown = box->text();
        box->buttons().front()->click();
      }
    });
    answer.start(10);

    RunGuarded(dialogs, [&] { ReadSoundLines(missing); });
    QCOMPARE(shown, "Cannot open file " + shownPath + ": it does not exist");
    RunGuarded(dialogs, [&] { SaveTableFile(Table(1, 1), missing); });
    QCOMPARE(shown, "Cannot create file " + shownPath);
    // In Windows-1252 E9h is é and 80h is the euro sign; read as UTF-8 neither byte would be
    // valid.
    RunGuarded(dialogs, [] { throw Error("Caf\xE9 \x80"); });
    QCOMPARE(shown, QString::fromUtf8("Café €"));
    dialogs.Confirm("Do you really want to overwrite " + PathText(missing) + "?");
    QCOMPARE(shown, "Do you really want to overwrite " + shownPath + "?");
  }

  void theFileDialogStartsInAndReturnsNamesOutsideAscii() {
    test::TempDir dir;
    const fs::path folder = dir / "Müller" / "mySounds";
    test::WriteBytes(folder / "Звук.vxf", "x");
    QtDialogs dialogs;
    QString startFolder;
    QTimer answer;  // picks the file in the dialog that is open
    connect(&answer, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        startFolder = dialog->directory().absolutePath();
        // This is the object name inside Qt's own file dialog; a native dialog has no such child.
        // While it is not found the handler returns, and the timer tries again 10 ms later.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) return;
        name->setText(QString::fromUtf8("Звук.vxf"));  // typed keys are ASCII only in Qt Test
        QTest::keyClick(name, Qt::Key_Return);
      }
    });
    answer.start(10);
    const std::optional<fs::path> chosen = dialogs.OpenFile({"LoadFile", "*.vxf", "vxf", folder});
    QCOMPARE(startFolder, QString::fromStdU16String(folder.u16string()));
    QVERIFY(chosen);
    QCOMPARE(chosen->string(), (folder / "Звук.vxf").string());
  }

  void helpOpensItsDocumentBelowAProgramFolderOutsideAscii() {
    QUrl opened;
    // Has to be alive during the call below. The document need not exist, since the handler takes
    // the URL in place of the desktop.
    UrlCatcher catcher([&](const QUrl& url) { opened = url; });
    DesktopDocumentOpener()(fs::path("/tmp/Müller/Data/Help.txt"));
    QCOMPARE(opened.toLocalFile(), QString::fromUtf8("/tmp/Müller/Data/Help.txt"));
  }
};

// Creates the QApplication that the widgets need. The moc output is included after it because the
// Q_OBJECT classes are defined in this source and not in a header.
QTEST_MAIN(FilesAndRandomTest)
#include "FilesAndRandomTest.moc"
