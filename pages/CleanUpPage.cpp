/*
 * Shows the clean-up list, lets its values be edited and its entries removed, and runs the
 * clean-up with it. The view, the commands and the files all work on the one list in the model.
 * Choosing a row notes its number and its text, and the check after a key release relies on both.
 * A list read from a file is first brought to the present table and only then replaces the
 * model's. KeepList does nothing until KeepFromNowOn has made the saver.
 */
#include "CleanUpPage.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "BatchContext.h"
#include "CleanUp.h"
#include "ConfirmOverwrite.h"
#include "KeptLists.h"
#include "KeyRelease.h"
#include "ListFiles.h"
#include "ListTables.h"
#include "Look.h"
#include "MovedEntries.h"
#include "ProgramPaths.h"
#include "RunGuarded.h"
#include "FileIo.h"
#include "TableFile.h"
#include "Undo.h"

namespace vexmora {

namespace {

// A list read from a file brought to the table as it is now; the entries that could not be
// are said once the list is shown.
std::optional<LeftOutEntriesError> MoveToTableNow(Table& list, ProgramModel& model) {
  // The error is returned, not thrown on, so that the caller can put the list in place before it
  // reports the entries left out. Other errors pass through and the model's list stays untouched.
  try {
    MoveEntriesOfMovedRows(list, kCleanUpListColumns, model.InputGrid, MovedRowsOf(model));
  } catch (const LeftOutEntriesError& e) {
    return e;
  }
  return std::nullopt;
}

}  // namespace

// The view reads and writes the model's own list through TableModel, so there is no copy to bring
// back. Only the Inp column can be edited, and its delegate makes the cell editors whose keys the
// event filter watches.
CleanUpPage::CleanUpPage(ProgramModel& model, PageHost& host, QWidget* parent)
    : QWidget(parent), model_(model), host_(host) {
  auto* listModel = new TableModel(model_.cleangrid, this);
  listModel->SetEditableColumns({CleanCol::Inp});
  cleangridView = new GridView(listModel, this);
  cleangridView->setObjectName(QStringLiteral("cleangrid"));
  cleangridView->SetColumnWidths({0, 110, 98, 32, 110});
  cleangridView->SetRowHeight(18);
  cleangridView->setFont(ListFont(11));
  cleangridView->AskForAllColumns(true);
  // As wide as its columns; taller with the window.
  cleangridView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  cleangridView->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  delegate_ = new EditCellDelegate(cleangridView);
  cleangridView->setItemDelegateForColumn(CleanCol::Inp, delegate_);

  CleanUpButton = new QPushButton(QStringLiteral("CleanUp"), this);
  CleanUpButton->setObjectName(QStringLiteral("CleanUpButton"));
  CleanUpButton->setMinimumSize(90, 25);
  ResetButton = new QPushButton(QStringLiteral("Reset"), this);
  ResetButton->setObjectName(QStringLiteral("ResetButton"));
  ResetButton->setMinimumSize(90, 25);
  ResetButton->setToolTip(QStringLiteral("Empties the clean-up list, as at the first start"));

  // The list, and beside it a column of commands from the top.
  auto* commands = new QVBoxLayout;
  commands->setSpacing(7);
  commands->addWidget(CleanUpButton);
  commands->addWidget(ResetButton);
  commands->addStretch(1);
  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(8, 8, 8, 8);
  page->setSpacing(8);
  page->addWidget(cleangridView);
  page->addLayout(commands);
  page->addStretch(1);

  CleanPop = new QMenu(this);
  CleanPop->setObjectName(QStringLiteral("CleanPop"));
  RemoveItem = CleanPop->addAction(QStringLiteral("Remove"));
  RemoveItem->setObjectName(QStringLiteral("RemoveItem"));
  connect(RemoveItem, &QAction::triggered, this, [this] { Guarded([&] { RemoveClick(); }); });
  cleangridView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(cleangridView, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { CleanPop->popup(cleangridView->viewport()->mapToGlobal(at)); });

  // "CleanUp" changes many values: the edit page shows its row anew after it.
  connect(CleanUpButton, &QPushButton::clicked, this, [this] {
    // ManyValuesChanged stands outside the guard so that it also follows a clean-up that failed,
    // which may have changed some values before it stopped.
    Guarded([&] { CleanUpClick(); });
    host_.ManyValuesChanged();
  });
  connect(ResetButton, &QPushButton::clicked, this, [this] { Guarded([&] { ResetClick(); }); });
  // The view counts rows in its own way, so its row is turned into the table's. An invalid index,
  // with no current cell, leaves the last choice standing.
  connect(cleangridView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) cleangridSelectCell(cleangridView->tableModel()->TableRow(current.row()));
          });
  cleangridView->installEventFilter(this);
  delegate_->SetEditorWatcher(this);
}

template <typename F>
void CleanUpPage::Guarded(F&& handler) {
  RunGuarded(host_.dialogs(), std::forward<F>(handler));
}

// Returning true keeps an event from the list. The release of Delete is swallowed like its press,
// or it would reach the check below. The check for other keys runs after the event, when the cell
// editor has taken the key.
bool CleanUpPage::eventFilter(QObject* watched, QEvent* event) {
  // Delete in the list removes entries (its cell editor, which has the keys while it is open,
  // keeps Delete for the text); it types nothing to check.
  const auto isDelete = [&](QEvent::Type type) {
    return watched == cleangridView && event->type() == type &&
           static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete;
  };
  if (isDelete(QEvent::KeyPress)) {
    Guarded([&] { RemoveClick(); });
    return true;
  }
  if (isDelete(QEvent::KeyRelease)) return true;
  // Key releases in the list or its cell editor.
  if (IsKeyRelease(event) && (watched == cleangridView || delegate_->IsOpenEditor(watched)))
    RunGuardedAfterEvent(this, host_.dialogs(), [&] { cleangridKeyUp(); });
  return QWidget::eventFilter(watched, event);
}

// The host is told before any value changes. The undo snapshot is handed over as a call, so
// RunCleanUp settles when it is taken. CommandDone is reached only when nothing was thrown.
void CleanUpPage::CleanUpClick() {
  BatchContext c{model_, [this](const std::string& text) { host_.SetStatus(text); }};
  host_.BeforeManyValues();
  RunCleanUp(c, model_.cleangrid, [this] { host_.TakeUndoSnapshot(kUndoCleanUp); });
  host_.CommandDone("CleanUp");
}

// Works on the row and text noted by cleangridSelectCell, not on the view's selection, so these
// must belong to the entry being typed in.
void CleanUpPage::cleangridKeyUp() {
  CheckCleanUpEntry(model_.cleangrid, model_.Datagrid, model_.OptGrid, CurCleanRow, acceptedInp_);
}

// Row and text are set together: the text is what that row held when it was chosen, and a text
// left from another row would mislead the check.
void CleanUpPage::cleangridSelectCell(int row) {
  CurCleanRow = row;
  acceptedInp_ = model_.cleangrid.Cell(CleanCol::Inp, row);
}

void CleanUpPage::AddToCleanUpClick() { AddToCleanUp(model_.cleangrid, model_.InputGrid, host_.CurParamRow()); }

// Each selected cell gives its row, so a row with two selected cells appears twice in the vector.
// With nothing selected the current row is taken, which also keeps min_element from being read on
// an empty vector.
void CleanUpPage::RemoveClick() {
  std::vector<int> rows;
  for (const QModelIndex& index : cleangridView->selectionModel()->selectedIndexes())
    rows.push_back(cleangridView->tableModel()->TableRow(index.row()));
  if (rows.empty()) rows.push_back(cleangridView->CurrentTableRow());
  const int first = *std::min_element(rows.begin(), rows.end());
  RemoveFromCleanUp(model_.cleangrid, rows);
  // The entry that took the first removed one's place is current, or the last one left.
  const int row = std::clamp(first, 1, std::max(1, model_.cleangrid.LastRow() - 1));
  // If LastRow() is 5 after the removal, the row is at most 4, so a first removed row of 6 becomes
  // 4. The inner max keeps the upper bound from falling below 1, as clamp needs its bounds in
  // order.
  const QModelIndex current = cleangridView->currentIndex();
  cleangridView->setCurrentIndex(
      cleangridView->model()->index(cleangridView->tableModel()->ModelRow(row), current.isValid() ? current.column() : CleanCol::Inp));
  // Called directly because the current cell may stay the same, and then currentChanged is not
  // emitted although the row now holds another entry.
  cleangridSelectCell(row);
}

// A file that cannot be read throws before the model is touched. Left-out entries are thrown only
// after the assignment, so the entries that could be moved are in the list when the message
// appears.
void CleanUpPage::LoadList() {
  std::optional<std::filesystem::path> chosen =
      host_.dialogs().OpenFile({"Load CleanUp List", "*.cln", "cln", ResolveDataPath(model_.Folders.UserDir, "myCleanup\\")});
  if (!chosen) return;
  // Made ready apart and put in place whole: no entry of the list before stays behind.
  Table list = ReadCleanUpListFile(*chosen);
  const std::optional<LeftOutEntriesError> leftOut = MoveToTableNow(list, model_);
  model_.cleangrid = list;
  if (leftOut) throw *leftOut;
}

// Row 1 is chosen anew because the row and text noted before belong to an entry that is gone.
void CleanUpPage::ResetClick() {
  if (!host_.dialogs().Confirm("Empty the clean-up list? Its entries and their values go.")) return;
  model_.cleangrid = NewCleanUpList();
  cleangridSelectCell(1);
}

// The empty list is put in place first, so the page has a usable one even if there is no kept file
// or reading it throws. The user chose no file here, so the message about left-out entries is
// given the file's path.
void CleanUpPage::TakeKeptList() {
  model_.cleangrid = NewCleanUpList();
  const std::filesystem::path file = KeptCleanUpListFile(model_.Folders.UserDir);
  std::optional<Table> kept = ReadKeptList(file, &ReadCleanUpListFile, "an empty clean-up list");
  if (!kept) return;
  const std::optional<LeftOutEntriesError> leftOut = MoveToTableNow(*kept, model_);
  model_.cleangrid = std::move(*kept);
  if (leftOut) throw FileError(PathText(file) + ": " + leftOut->what());
}

// The member hides the free function of the same name, so the call has to name the namespace.
void CleanUpPage::WriteKeptList() const {
  vexmora::WriteKeptList(model_.cleangrid, KeptCleanUpListFile(model_.Folders.UserDir));
}

// From here on the saver holds the model's list and writes it through WriteKeptList. It gets the
// dialogs and a name for the list for what it has to say.
void CleanUpPage::KeepFromNowOn() {
  keeper_ = std::make_unique<KeptListSaver>(
      model_.cleangrid, [this] { WriteKeptList(); }, host_.dialogs(), "The clean-up list");
}

void CleanUpPage::KeepList() {
  if (keeper_) keeper_->SaveNow();
}

// Closing the dialog without a file, or answering No to overwriting, writes nothing.
void CleanUpPage::SaveList() {
  std::optional<std::filesystem::path> chosen =
      host_.dialogs().SaveFile({"Save CleanUp List", "*.cln", "cln", ResolveDataPath(model_.Folders.UserDir, "myCleanup\\")});
  if (!chosen || !ConfirmOverwrite(host_.dialogs(), *chosen)) return;
  SaveTableFile(model_.cleangrid, *chosen);
}

}  // namespace vexmora
