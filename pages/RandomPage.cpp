/*
 * Connects the random list's table, its tree and its category boxes with the commands that draw
 * new values. The commands share one frame: BeforeManyValues, the draw with an undo snapshot as a
 * callback, then CommandDone with the name for the history. Lists from a file, the shipped data or
 * the last run are made ready in a table of their own and assigned to the model's table only when
 * complete, so a failed read leaves the live list alone. GatherCategoryBoxes has to run before the
 * on/off box is used, and KeepFromNowOn before KeepList has an effect.
 */
#include "RandomPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cstring>
#include <optional>

#include "BatchContext.h"
#include "ConfirmOverwrite.h"
#include "GroupNavigation.h"
#include "GroupOutline.h"
#include "KeptLists.h"
#include "KeyRelease.h"
#include "ListFiles.h"
#include "ListTables.h"
#include "Look.h"
#include "MovedEntries.h"
#include "ProgramPaths.h"
#include "ProgramSettings.h"
#include "QtText.h"
#include "RandomList.h"
#include "Randomize.h"
#include "RunGuarded.h"
#include "StartupFiles.h"
#include "FileIo.h"
#include "TableFile.h"
#include "Undo.h"

namespace vexmora {

namespace {

// Where the chance box's percentage is kept between runs, and what it starts at.
constexpr const char* kChanceKey = "random/chance";
constexpr int kDefaultChance = 20;
// And the spread of "RND In".
constexpr const char* kSpreadKey = "random/spread";

// A box's value as the commands read it: a text that is not a number is 0.
int BoxValue(const QSpinBox* box) {
  // cleanText leaves out the suffix, so "35 %" reads as 35. A number beyond the range is clamped:
  // 70 in a box that ends at 50 gives 50.
  bool ok = false;
  const int value = box->cleanText().toInt(&ok);
  return ok ? std::clamp(value, box->minimum(), box->maximum()) : 0;
}

int SavedChance() { return ReadIntSetting(kChanceKey, kDefaultChance, 0, 100); }

// A list read from a file brought to the table as it is now; the entries that could not be
// are said once the list is shown.
std::optional<LeftOutEntriesError> MoveToTableNow(Table& list, ProgramModel& model) {
  // Only the report of left-out entries is turned into a return value, so the caller can put the
  // list in place first and throw the report afterwards. Any other exception passes through before
  // the live list is touched.
  try {
    MoveEntriesOfMovedRows(list, kRandomListColumns, model.InputGrid, MovedRowsOf(model));
  } catch (const LeftOutEntriesError& e) {
    return e;
  }
  return std::nullopt;
}

}  // namespace

RandomPage::RandomPage(ProgramModel& model, PageHost& host, QWidget* parent)
    : QWidget(parent), model_(model), host_(host), seedSource_(&ClockSeed) {
  Table& RndGrid = model_.RndGrid;
  RandomTree = new GroupTree(this);
  RandomTree->Fill(RandomTreeOutline());
  RandomTree->setObjectName(QStringLiteral("RandomTree"));
  // Wide enough for the group headings; deeper nodes may need the width the window has to spare.
  RandomTree->setMinimumWidth(150);

  auto* listModel = new TableModel(RndGrid, this);
  listModel->SetEditableColumns({RndCol::High, RndCol::Low, RndCol::Inp, RndCol::Off});
  listModel->SetColumnTextColour(RndCol::Off, 0x0000FF);  // the off flag in red
  RndGridView = new GridView(listModel, this);
  RndGridView->setObjectName(QStringLiteral("RndGrid"));
  RndGridView->SetColumnWidths({0, 110, 98, 32, 32, 32, 32});
  RndGridView->SetRowHeight(18);
  RndGridView->setFont(ListFont(11));
  RndGridView->AskForAllColumns(true);
  // As wide as its columns; taller with the window.
  RndGridView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  // The lambda refers to the model's own table, so a new list must be assigned into
  // model_.RndGrid, as LoadList and ResetClick do, for the tree to find its rows.
  RandomTree->SetTarget(RndGridView,
                        [&RndGrid](const std::string& text) { return FindGroupRow(RndGrid, RndCol::Function, text); });
  RndGridView->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  delegate_ = new EditCellDelegate(RndGridView);
  // The same four columns that SetEditableColumns opened above. The open editor of this delegate
  // is also what eventFilter asks about, so a further editable column belongs in both lists.
  for (int col : {RndCol::High, RndCol::Low, RndCol::Inp, RndCol::Off})
    RndGridView->setItemDelegateForColumn(col, delegate_);

  CategoryTabs = new MultiRowTabWidget(this);
  CategoryTabs->setObjectName(QStringLiteral("CategoryTabs"));
  CategoryTabs->setMinimumWidth(192);
  // Indexed like kCategoryTabs, so the layout found at t belongs to the tab page at t.
  std::array<QVBoxLayout*, kCategoryTabs.size()> tabColumns{};
  for (size_t t = 0; t < kCategoryTabs.size(); ++t) {
    auto* tab = new QWidget;
    tab->setObjectName(QString::fromLatin1(kCategoryTabs[t]));
    tabColumns[t] = new QVBoxLayout(tab);
    tabColumns[t]->setContentsMargins(8, 6, 8, 6);
    tabColumns[t]->setSpacing(1);
    CategoryTabs->addTab(tab, QString::fromLatin1(kCategoryTabs[t]));
  }
  for (const CategoryBox& b : kCategoryBoxes) {
    // The search has no end check: each box's tab name must occur in kCategoryTabs.
    size_t t = 0;
    while (std::strcmp(kCategoryTabs[t], b.tab) != 0) ++t;
    auto* box = new CategoryCheckBox(QString::fromLatin1(b.caption), b.tag, CategoryTabs->widget(static_cast<int>(t)));
    box->setObjectName(QStringLiteral("CategoryBox%1").arg(b.tag));
    box->setMinimumHeight(20);
    tabColumns[t]->addWidget(box);
    // Tags count from 1 and slots from 0, so the box with tag 1 goes to slot 0.
    boxes_[b.tag - 1] = box;
  }
  // Added after the boxes, so the spare height gathers below them and they stay together at the
  // top.
  for (QVBoxLayout* column : tabColumns) column->addStretch();
  CategoryTabs->setCurrentIndex(static_cast<int>(kCategoryTabs.size()) - 1);

  RandomizeListButton = new QPushButton(QStringLiteral("RND List"), this);
  RandomizeListButton->setObjectName(QStringLiteral("RandomizeListButton"));
  RandomizeInButton = new QPushButton(QStringLiteral("RND In"), this);
  RandomizeInButton->setObjectName(QStringLiteral("RandomizeInButton"));
  spcmd = new QSpinBox(this);
  spcmd->setObjectName(QStringLiteral("spcmd"));
  spcmd->setRange(0, 50);
  // A typed spread is brought into range when the box loses the focus.
  spcmd->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  ChanceButton = new QPushButton(QStringLiteral("RND %"), this);
  ChanceButton->setObjectName(QStringLiteral("ChanceButton"));
  ChanceButton->setToolTip(
      QStringLiteral("Draws each switched-on entry anew with the chance in the box beside it, over the same bounds "
                     "as \"RND List\"; the other entries keep their values and nothing is sent for them. "
                     "At 100 % it is \"RND List\", at 0 % it changes nothing. Edit > Undo takes it back."));
  ChanceBox = new QSpinBox(this);
  ChanceBox->setObjectName(QStringLiteral("ChanceBox"));
  ChanceBox->setRange(0, 100);
  ChanceBox->setSuffix(QStringLiteral(" %"));
  ChanceBox->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  ChanceBox->setToolTip(QStringLiteral("The chance that \"RND %\" draws an entry anew"));
  // Both boxes get their saved values before their valueChanged signals are connected, so starting
  // up does not write the settings back.
  ChanceBox->setValue(SavedChance());
  spcmd->setValue(ReadIntSetting(kSpreadKey, 0, 0, 50));
  ResetButton = new QPushButton(QStringLiteral("Reset"), this);
  ResetButton->setObjectName(QStringLiteral("ResetButton"));
  ResetButton->setToolTip(QStringLiteral("Takes the shipped random list again, as at the first start"));
  LayOut();

  // The randomize commands change many values: the edit page shows its row anew after them.
  connect(RandomizeListButton, &QPushButton::clicked, this, [this] {
    Guarded([&] { RandomizeListClick(); });
    // Stands outside Guarded, so the edit page is refreshed also after a command that ended in a
    // reported error and may have changed some values by then. The two commands below do the same.
    host_.ManyValuesChanged();
  });
  connect(RandomizeInButton, &QPushButton::clicked, this, [this] {
    Guarded([&] { RandomizeInClick(); });
    host_.ManyValuesChanged();
  });
  connect(ChanceButton, &QPushButton::clicked, this, [this] {
    Guarded([&] { ChanceButtonClick(); });
    host_.ManyValuesChanged();
  });
  connect(ChanceBox, &QSpinBox::valueChanged, this,
          [](int percent) { ProgramSettings().setValue(QString::fromLatin1(kChanceKey), percent); });
  connect(spcmd, &QSpinBox::valueChanged, this,
          [](int spread) { ProgramSettings().setValue(QString::fromLatin1(kSpreadKey), spread); });
  connect(ResetButton, &QPushButton::clicked, this, [this] { Guarded([&] { ResetClick(); }); });
  for (int tag = 1; tag <= kOnOffTag; ++tag)
    connect(Box(tag), &CategoryCheckBox::released, this, [this](int t) { Guarded([&] { CategoryBoxMouseUp(t); }); });
  // This box has two handlers: the loop above gave it CategoryBoxMouseUp like the others, and its
  // click also runs OnOffClick.
  connect(Box(kOnOffTag), &QCheckBox::clicked, this, [this] { Guarded([&] { OnOffClick(); }); });
  connect(RndGridView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // The view's row is translated into the table's row, which is what CurRndRow holds.
            // When the view loses its current cell, the last row stays.
            if (current.isValid()) RndGridSelectCell(RndGridView->tableModel()->TableRow(current.row()));
          });
  RndGridView->installEventFilter(this);
  // While a cell is open the keys go to its editor and not to the grid, so both have to be watched
  // for eventFilter to see each release.
  delegate_->SetEditorWatcher(this);
}

// The tree, the list and a column of the category tabs over the commands, each row of commands a
// button with its box beside it. The list takes the height, the tree the width there is to spare.
void RandomPage::LayOut() {
  auto* commands = new QGridLayout;
  commands->setHorizontalSpacing(10);
  commands->setVerticalSpacing(7);
  const std::pair<QPushButton*, QSpinBox*> rows[] = {
      {RandomizeListButton, nullptr}, {RandomizeInButton, spcmd}, {ChanceButton, ChanceBox}, {ResetButton, nullptr}};
  for (int r = 0; r < static_cast<int>(std::size(rows)); ++r) {
    rows[r].first->setMinimumSize(90, 25);
    commands->addWidget(rows[r].first, r, 0);
    if (rows[r].second) {
      rows[r].second->setMinimumSize(60, 25);
      commands->addWidget(rows[r].second, r, 1);
    }
  }
  // An empty third column takes the spare width, so the boxes stay next to their buttons.
  commands->setColumnStretch(2, 1);

  auto* column = new QVBoxLayout;
  column->setSpacing(14);
  column->addWidget(CategoryTabs);
  column->addLayout(commands);
  column->addStretch(1);

  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(0, 8, 4, 8);
  page->setSpacing(8);
  // Only the tree has a stretch factor, which gives it the spare width.
  page->addWidget(RandomTree, 1);
  page->addWidget(RndGridView);
  page->addLayout(column);
}

// The template's body stands in this source file, so it can only be used here.
template <typename F>
void RandomPage::Guarded(F&& handler) {
  RunGuarded(host_.dialogs(), std::forward<F>(handler));
}

bool RandomPage::eventFilter(QObject* watched, QEvent* event) {
  // Key releases in the list or its cell editor.
  if (IsKeyRelease(event) && (watched == RndGridView || delegate_->IsOpenEditor(watched)))
    RunGuardedAfterEvent(this, host_.dialogs(), [&] { RndGridKeyUp(); });
  // The event is passed on, not swallowed, so the grid or the cell editor still handles the key
  // itself.
  return QWidget::eventFilter(watched, event);
}

int RandomPage::Spread() const { return BoxValue(spcmd); }

int RandomPage::Chance() const { return BoxValue(ChanceBox); }

void RandomPage::RandomizeListClick() {
  BatchContext c{model_, [this](const std::string& text) { host_.SetStatus(text); }};
  // Has to come before the draw, while the table still holds the user's own edits. If the draw
  // throws, CommandDone is not reached and no "RND List" is reported.
  host_.BeforeManyValues();
  RandomizeList(
      c, model_.RndGrid, [this] { host_.TakeUndoSnapshot(kUndoRandom); }, seedSource_);
  host_.CommandDone("RND List");
}

void RandomPage::RandomizeInClick() {
  BatchContext c{model_, [this](const std::string& text) { host_.SetStatus(text); }};
  host_.BeforeManyValues();
  // The spread is handed over as a function and not as a number, so RandomizeIn reads the box when
  // it calls it.
  RandomizeIn(
      c, model_.RndGrid, [this] { return Spread(); }, [this] { host_.TakeUndoSnapshot(kUndoRandom); }, seedSource_);
  // The box is read once more for the name: a spread of 12 gives "RND In 12".
  host_.CommandDone("RND In " + std::to_string(Spread()));
}

void RandomPage::ChanceButtonClick() {
  BatchContext c{model_, [this](const std::string& text) { host_.SetStatus(text); }};
  // Read once, so the draw and the command's name use the same chance even if the box changes
  // meanwhile.
  const int chance = Chance();
  host_.BeforeManyValues();
  RandomizeByChance(
      c, model_.RndGrid, chance, [this] { host_.TakeUndoSnapshot(kUndoRandom); }, seedSource_);
  host_.CommandDone(ChanceCommandName(chance));
}

void RandomPage::CategoryBoxMouseUp(int tag) {
  CategoryCheckBox* box = Box(tag);
  // The box's caption doubles as the group heading to look for in the list. When it is not found,
  // only the scrolling is left out; the category is switched all the same.
  const int row = FindGroupRow(model_.RndGrid, RndCol::Function, FromQString(box->text()));
  if (row >= 0) RndGridView->SetTopRow(row);
  SwitchCategory(model_.Datagrid, model_.RndGrid, tag, box->isChecked());
}

void RandomPage::OnOffClick() {
  const bool on = Box(kOnOffTag)->isChecked();
  SwitchAllEntries(model_.RndGrid, on);
  // setChecked emits no clicked signal, so setting the boxes here does not run a click handler for
  // each. SwitchAllEntries has already switched the list itself.
  for (QCheckBox* box : CategoryBoxes) box->setChecked(on);
}

// Works on the row last selected, not on the one the event came from, so CurRndRow must be up to
// date when a key is released.
void RandomPage::RndGridKeyUp() { NormaliseOffFlag(model_.RndGrid, CurRndRow); }

void RandomPage::RndGridSelectCell(int row) { CurRndRow = row; }

void RandomPage::AddToRandomListClick() { AddToRandomList(model_.RndGrid, model_.InputGrid, host_.CurParamRow()); }

void RandomPage::LoadList() {
  std::optional<std::filesystem::path> chosen =
      host_.dialogs().OpenFile({"Load Random List", "*.rnd", "rnd", ResolveDataPath(model_.Folders.UserDir, "myRandom\\")});
  if (!chosen) {
    // Cancelling changes no entry but still colours the list anew.
    ColourRandomList(model_.Datagrid, model_.RndGrid);
    return;
  }
  // The file's list is made ready apart and replaces the live one whole; entries left out
  // for rows that moved are said once it is shown.
  Table list = ReadRandomListFile(*chosen);
  const std::optional<LeftOutEntriesError> leftOut = MoveToTableNow(list, model_);
  // A loaded list starts with its entries off, which fits the category boxes unticked below. This
  // is done on the copy, before the live list is replaced.
  SwitchAllEntriesOff(list);
  model_.RndGrid = list;
  UntickCategoryBoxes();
  ColourRandomList(model_.Datagrid, model_.RndGrid);
  // Thrown last, when the list, the boxes and the colours are all in place: the message tells of
  // left-out entries, and the load itself stands.
  if (leftOut) throw *leftOut;
}

void RandomPage::SaveList() {
  std::optional<std::filesystem::path> chosen =
      host_.dialogs().SaveFile({"Save Random List", "*.rnd", "rnd", ResolveDataPath(model_.Folders.UserDir, "myRandom\\")});
  // The order matters: without a chosen file the check stops before *chosen is read. A refused
  // overwrite also ends here with nothing written.
  if (!chosen || !ConfirmOverwrite(host_.dialogs(), *chosen)) return;
  SaveTableFile(model_.RndGrid, *chosen);
}

void RandomPage::ResetClick() {
  if (!host_.dialogs().Confirm("Take the shipped random list again? The switches, bounds and \"Inp\" values of "
                               "this list go."))
    return;
  // Read apart, as at start: a shipped file that fails leaves the list as it was.
  Table list = NewRandomList();
  // The rows are loaded first and then prepared against the input grid. Either step may throw
  // while the live list is still untouched; the assignment below is the first change to it.
  LoadFullRandomList(list, model_.Data.File("All.rnd"));
  PrepareRandomList(list, model_.InputGrid);
  model_.RndGrid = std::move(list);
  UntickCategoryBoxes();
  Box(kOnOffTag)->setChecked(false);
  ColourRandomList(model_.Datagrid, model_.RndGrid);
}

void RandomPage::TakeKeptList(std::filesystem::path& takenFrom) {
  const std::filesystem::path file = KeptRandomListFile(model_.Folders.UserDir);
  // Without a kept list the page's list and takenFrom stay as they are, so the caller can tell
  // that nothing was taken.
  std::optional<Table> kept = ReadKeptList(file, &ReadRandomListFile, "the shipped random list");
  if (!kept) return;
  // Taken with its switches, unlike a list loaded by hand.
  const std::optional<LeftOutEntriesError> leftOut = MoveToTableNow(*kept, model_);
  model_.RndGrid = std::move(*kept);
  // Set before the throw below, so the caller learns where the list came from even when some
  // entries were left out.
  takenFrom = file;
  if (leftOut) throw FileError(PathText(file) + ": " + leftOut->what());
}

void RandomPage::WriteKeptList() const {
  // A list that never loaded keeps nothing: the next start reads the shipped one again.
  if (model_.RndGrid.LastRow() <= 1) return;
  // The qualifier is needed: inside the class the plain name finds this member, which takes no
  // arguments, and not the free function.
  vexmora::WriteKeptList(model_.RndGrid, KeptRandomListFile(model_.Folders.UserDir));
}

void RandomPage::KeepFromNowOn() {
  // Until this runs keeper_ is null and KeepList does nothing, so it belongs after the list has
  // been filled at start. The saver's callback uses this page, which therefore has to outlive it.
  keeper_ = std::make_unique<KeptListSaver>(
      model_.RndGrid, [this] { WriteKeptList(); }, host_.dialogs(), "The random list");
}

void RandomPage::KeepList() {
  if (keeper_) keeper_->SaveNow();
}

// Tag n goes to slot n - 1. OnOffClick uses these pointers without a check, so this must have run
// before the user can click.
void RandomPage::GatherCategoryBoxes() {
  for (int n = 1; n <= kCategoryCount; ++n) CategoryBoxes[static_cast<size_t>(n - 1)] = Box(n);
}

void RandomPage::UntickCategoryBoxes() {
  // Entries still null are passed over. Unticking by setChecked leaves the list's own switches
  // alone; the callers replace the list themselves.
  for (QCheckBox* box : CategoryBoxes)
    if (box) box->setChecked(false);
}

// Compares the whole caption, case included, with the text the tab shows, and gives null when no
// tab matches, so the caller has to check.
QWidget* RandomPage::Tab(const char* caption) const {
  for (int i = 0; i < CategoryTabs->count(); ++i)
    if (CategoryTabs->tabText(i) == QLatin1String(caption)) return CategoryTabs->widget(i);
  return nullptr;
}

}  // namespace vexmora
