// The batch commands of the main window: "RND List", "RND In", the clean-up list and undo.
#include <QCheckBox>

#include "CleanUp.h"
#include "ListTables.h"
#include "ParameterRange.h"
#include "ProgramPaths.h"
#include "QtText.h"
#include "Randomize.h"
#include "RunGuarded.h"
#include "TF1.h"
#include "TableFile.h"
#include "Undo.h"

namespace vexmora {

void TF1::ConnectBatchCommands() {
  seedSource_ = &ClockSeed;
  connect(TabSheet2->Button3, &QPushButton::clicked, this, GuardedManyValues(&TF1::Button3Click));
  connect(TabSheet2->Button2, &QPushButton::clicked, this, GuardedManyValues(&TF1::Button2Click));
  connect(TabSheet8->Button4, &QPushButton::clicked, this, GuardedManyValues(&TF1::Button4Click));
  connect(AddToCleanUp1, &QAction::triggered, this, Guarded(&TF1::AddToCleanUp1Click));
  connect(SaveCleanup1, &QAction::triggered, this, Guarded(&TF1::SaveCleanup1Click));
  connect(LoadCleanup1, &QAction::triggered, this, Guarded(&TF1::LoadCleanup1Click));
  connect(Undo1, &QAction::triggered, this, GuardedManyValues(&TF1::Undo1Click));
  connect(TabSheet8->cleangrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // An invalid index means that no cell is current; the last selected row then stays in
            // CurCleanRow. The view's row is translated to a table row first, because the handler
            // addresses the table.
            if (current.isValid()) cleangridSelectCell(TabSheet8->cleangrid->tableModel()->TableRow(current.row()));
          });
  // Key releases reach eventFilter from the list itself and, through the delegate, from an open
  // cell editor, which is a widget of its own.
  TabSheet8->cleangrid->installEventFilter(this);
  TabSheet8->cellDelegate()->SetEditorWatcher(this);
  // A typed spread is brought into range when the box loses the focus.
  TabSheet2->spcmd->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

BatchContext TF1::Batch() {
  return BatchContext{model_, [this](const std::string& text) { SetCaption(text); }};
}

// Reads the text instead of value(), because a typed number may not have been corrected yet. A
// number beyond a limit becomes that limit, as 250 becomes 100 with a maximum of 100; text that is
// no whole number gives 0, which is not clamped.
int TF1::Spread() const {
  bool ok = false;
  const int value = TabSheet2->spcmd->cleanText().toInt(&ok);
  return ok ? std::clamp(value, TabSheet2->spcmd->minimum(), TabSheet2->spcmd->maximum()) : 0;
}

// Keeps a single level of undo: the old values are dropped before the new snapshot is taken. The
// batch commands get this as a callback.
void TF1::TakeUndoSnapshot(const std::string& name) {
  model_.UndoValues.assign(1, "Head");
  Undo1->setEnabled(true);
  try {
    // The qualifier is needed, since the member of the same name hides the namespace's function.
    vexmora::TakeUndoSnapshot(UndoState{model_.UndoValues, model_.UndoKind}, name, model_.RndGrid, model_.cleangrid, model_.InputGrid);
  } catch (...) {
    // A snapshot that failed half-way is nothing to go back to.
    Undo1->setEnabled(false);
    throw;
  }
}

void TF1::Button3Click() {
  BatchContext c = Batch();
  RandomizeList(c, model_.RndGrid, [this] { TakeUndoSnapshot(kUndoRandom); }, seedSource_);
}

void TF1::Button2Click() {
  BatchContext c = Batch();
  // Spread is handed over as a function, so the box is read when RandomizeIn asks and not before.
  RandomizeIn(c, model_.RndGrid, [this] { return Spread(); }, [this] { TakeUndoSnapshot(kUndoRandom); }, seedSource_);
}

void TF1::Button4Click() {
  BatchContext c = Batch();
  RunCleanUp(c, model_.cleangrid, [this] { TakeUndoSnapshot(kUndoCleanUp); });
}

void TF1::AddToCleanUp1Click() { AddToCleanUp(model_.cleangrid, model_.InputGrid, model_.CurParamRow); }

void TF1::cleangridKeyUp() { CheckCleanUpEntry(model_.cleangrid, model_.Datagrid, model_.OptGrid, model_.CurCleanRow, TabSheet8->acceptedInp); }

void TF1::cleangridSelectCell(int row) {
  model_.CurCleanRow = row;
  // Keeps the text the cell held on selection; cleangridKeyUp passes it to CheckCleanUpEntry
  // beside the edited table.
  TabSheet8->acceptedInp = model_.cleangrid.Cell(CleanCol::Inp, row);
}

void TF1::SaveCleanup1Click() {
  std::optional<std::filesystem::path> chosen =
      dialogs_.SaveFile({"SaveFile", "*.cln", "cln", ResolveDataPath(model_.ProgramDir, "myCleanup\\")});
  if (!chosen || !ConfirmOverwrite(*chosen)) return;
  SaveTableFile(model_.cleangrid, *chosen);
}

void TF1::LoadCleanup1Click() {
  std::optional<std::filesystem::path> chosen =
      dialogs_.OpenFile({"LoadFile", "*.cln", "cln", ResolveDataPath(model_.ProgramDir, "myCleanup\\")});
  std::error_code ec;
  if (!chosen || !std::filesystem::is_regular_file(*chosen, ec)) return;
  LoadTableFile(model_.cleangrid, *chosen);
}

void TF1::Undo1Click() {
  BatchContext c = Batch();
  try {
    UndoLastBatch(UndoState{model_.UndoValues, model_.UndoKind}, c, model_.RndGrid, model_.cleangrid);
  } catch (const ValuesNotRestoredError&) {
    // The undo went through; only the values it names stayed as they were.
    Undo1->setEnabled(false);
    throw;
  }
  // An undo works once per snapshot. Any other exception skips this line, so the action stays
  // enabled and can be tried again.
  Undo1->setEnabled(false);
}

}  // namespace vexmora
