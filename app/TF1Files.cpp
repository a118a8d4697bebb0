// Sound files, the "Files" page and the random list of the main window.
#include <QEvent>

#include "IntegerText.h"
#include "KeyRelease.h"
#include "ListTables.h"
#include "ProgramPaths.h"
#include "QtText.h"
#include "RandomList.h"
#include "RunGuarded.h"
#include "SoundFile.h"
#include "TF1.h"
#include "TableFile.h"
#include "TextCodec.h"
#include "FileIo.h"
#include "GroupNavigation.h"

namespace vexmora {

namespace {

// False for a folder as well as for a missing path; the error code keeps a path that cannot be
// examined from throwing.
bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void TF1::ConnectFilesAndRandomPages() {
  connect(Save1, &QAction::triggered, this, Guarded(&TF1::Save1Click));
  connect(Load1, &QAction::triggered, this, GuardedManyValues(&TF1::Load1Click));
  connect(InitFile1, &QAction::triggered, this, GuardedManyValues(&TF1::InitFile1Click));
  connect(LoadRndLst1, &QAction::triggered, this, Guarded(&TF1::LoadRndLst1Click));
  connect(SaveRndLst1, &QAction::triggered, this, Guarded(&TF1::SaveRndLst1Click));
  connect(Tabsheet9->button1, &QPushButton::clicked, this, GuardedManyValues(&TF1::button1Click));

  RandomPage* page = TabSheet2;
  // The loop includes the on/off box, so that box is connected to both CheckBox1MouseUp and
  // CheckBox26Click.
  for (int tag = 1; tag <= kOnOffTag; ++tag)
    connect(page->Box(tag), &CategoryCheckBox::released, this,
            [this](int t) { RunGuarded(dialogs_, [&] { CheckBox1MouseUp(t); }); });
  // setChecked does not emit clicked, so ticking or unticking the box from code does not start
  // this command.
  connect(page->Box(kOnOffTag), &QCheckBox::clicked, this, Guarded(&TF1::CheckBox26Click));
  connect(page->RndGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) RndGridSelectCell(TabSheet2->RndGrid->tableModel()->TableRow(current.row()));
          });
  page->RndGrid->installEventFilter(this);
  page->cellDelegate()->SetEditorWatcher(this);
}

bool TF1::eventFilter(QObject* watched, QEvent* event) {
  // Key releases in the random list, the clean-up list or their cell editors.
  if (IsKeyRelease(event)) {
    // An open cell editor receives the keys in place of its grid, so both have to be recognised.
    if (watched == TabSheet2->RndGrid || TabSheet2->cellDelegate()->IsOpenEditor(watched))
      RunGuardedAfterEvent(this, dialogs_, [&] { RndGridKeyUp(); });
    else if (watched == TabSheet8->cleangrid || TabSheet8->cellDelegate()->IsOpenEditor(watched))
      RunGuardedAfterEvent(this, dialogs_, [&] { cleangridKeyUp(); });
  }
  // The event is passed on in every case, so the grid or editor still handles the key itself.
  return QMainWindow::eventFilter(watched, event);
}

void TF1::SetUpFilesAndRandomList() {
  // Start-up: the browser and the sound dialogs start in mySounds, then the full random list.
  RunGuarded(dialogs_, [&] {
    Tabsheet9->browser().SetDirectory(ResolveDataPath(model_.ProgramDir, "mySounds\\"));
    Tabsheet9->Refresh();
  });
  // Set outside the guarded block: a folder the browser cannot show is reported, and Load1Click
  // still has its starting folder.
  soundDialogFolder_ = ResolveDataPath(model_.ProgramDir, "mySounds\\");
}

void TF1::UntickCategoryBoxes() {
  // The boxes are filled in by a separate start-up step that may have failed, hence the null
  // check.
  for (QCheckBox* box : CategoryBoxes)
    if (box) box->setChecked(false);
}

// The question is asked only when the file exists; a yes, or a new name, lets the caller go on.
bool TF1::ConfirmOverwrite(const std::filesystem::path& path) {
  return !Exists(path) || dialogs_.Confirm("Do you really want to overwrite " + PathText(path) + "?");
}

// Expects SoundLines to be filled already. The target lets the namespace function of the same name
// set the caption, ComboBox1 and the description through callbacks, without knowing the widgets.
void TF1::ApplySoundLines() {
  SoundTarget target{model_,
                     [this](const std::string& text) { SetCaption(text); },
                     [this](const std::string& text) { TabSheet12->ComboBox1->setCurrentText(ToQString(text)); },
                     [this](const std::string& text) { TabSheet12->SetDescription(ToQString(text)); }};
  vexmora::ApplySoundLines(model_.SoundLines, target);
}

void TF1::Save1Click() {
  // Emptied before the dialog, so SoundLines is empty after a cancelled or refused save too.
  model_.SoundLines.clear();
  std::optional<std::filesystem::path> chosen =
      dialogs_.SaveFile({"SaveFile", "*.vxf", "vxf", ResolveDataPath(model_.ProgramDir, "mySounds\\")});
  if (!chosen || !ConfirmOverwrite(*chosen)) return;
  model_.SoundLines = SoundFileLines(model_.InputGrid, FromQString(TabSheet12->ComboBox1->currentText()),
                              FromQString(TabSheet12->Edit2->text()));
  WriteFileReplacing(*chosen, SoundFileBytes(model_.SoundLines));
  Tabsheet9->Rescan();
}

void TF1::Load1Click() {
  std::optional<std::filesystem::path> chosen = dialogs_.OpenFile({"LoadFile", "*.vxf", "vxf", soundDialogFolder_});
  if (!chosen || !Exists(*chosen)) return;
  // Cleared first, so a read that throws leaves no lines of the previous sound behind.
  model_.SoundLines.clear();
  model_.SoundLines = ReadSoundLines(*chosen, SoundFileLineCount(model_.InputGrid));
  ApplySoundLines();
}

void TF1::InitFile1Click() {
  // Without a clear beforehand, a read that throws leaves SoundLines as it was.
  model_.SoundLines = ReadSoundLines(ResolveDataPath(model_.ProgramDir, "Data\\init.vxf"), SoundFileLineCount(model_.InputGrid));
  ApplySoundLines();
}

void TF1::button1Click() {
  const SoundBrowser& browser = Tabsheet9->browser();
  if (browser.ClickedIsDirectory()) return;
  model_.SoundLines.clear();
  model_.SoundLines = ReadSoundLines(browser.ClickedPath(), SoundFileLineCount(model_.InputGrid));
  ApplySoundLines();
}

void TF1::LoadRndLst1Click() {
  std::optional<std::filesystem::path> chosen =
      dialogs_.OpenFile({"LoadFile", "*.rnd", "rnd", ResolveDataPath(model_.ProgramDir, "myRandom\\")});
  if (chosen) {
    if (Exists(*chosen)) LoadTableFile(model_.RndGrid, *chosen);
    // Entries and boxes go off together so that they agree. This happens even when the chosen file
    // does not exist; a cancelled dialog only recolours the list.
    SwitchAllEntriesOff(model_.RndGrid);
    UntickCategoryBoxes();
  }
  ColourRandomList(model_.Datagrid, model_.RndGrid);
}

void TF1::SaveRndLst1Click() {
  std::optional<std::filesystem::path> chosen =
      dialogs_.SaveFile({"SaveFile", "*.rnd", "rnd", ResolveDataPath(model_.ProgramDir, "myRandom\\")});
  if (!chosen || !ConfirmOverwrite(*chosen)) return;
  SaveTableFile(model_.RndGrid, *chosen);
}

void TF1::CheckBox1MouseUp(int tag) {
  CategoryCheckBox* box = TabSheet2->Box(tag);
  // The box's own text is the group name looked up. A negative row means no such group: the view
  // does not scroll, but the category is still switched.
  const int row = FindGroupRow(model_.RndGrid, RndCol::Function, FromQString(box->text()));
  if (row >= 0) TabSheet2->RndGrid->SetTopRow(row);
  SwitchCategory(model_.Datagrid, model_.RndGrid, tag, box->isChecked());
}

void TF1::CheckBox26Click() {
  const bool on = TabSheet2->Box(kOnOffTag)->isChecked();
  SwitchAllEntries(model_.RndGrid, on);
  for (QCheckBox* box : CategoryBoxes) box->setChecked(on);
}

// Relies on CurRndRow, which RndGridSelectCell sets when another cell becomes current.
void TF1::RndGridKeyUp() { NormaliseOffFlag(model_.RndGrid, model_.CurRndRow); }

void TF1::RndGridSelectCell(int row) { model_.CurRndRow = row; }

void TF1::AddToRndLst1Click() { AddToRandomList(model_.RndGrid, model_.InputGrid, model_.CurParamRow); }

}  // namespace vexmora
