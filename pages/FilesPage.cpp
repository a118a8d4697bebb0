/*
 * Shows a folder's entries in a list beside three buttons and runs the sound commands: load, save,
 * init sound, and import and export of program dumps. Clicks, keys and buttons go to the
 * SoundBrowser, which holds the folder state; the list is then rebuilt from its entries. Loads and
 * imports share one path: the file is turned into lines and checked, the lines go into the model's
 * SoundLines, and the host applies them and is told the name. Saves and exports run the other way,
 * from the edit table to a file, once a file is chosen and any overwrite confirmed.
 */
#include "FilesPage.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QStorageInfo>
#include <QStyle>

#include "ConfirmOverwrite.h"
#include "FileIo.h"
#include "ProgramPaths.h"
#include "QtText.h"
#include "RecordSound.h"
#include "RunGuarded.h"
#include "SoundFile.h"
#include "SoundFileShapes.h"
#include "SyxFile.h"
#include "TextCodec.h"

namespace vexmora {

namespace {

// The drive list of this platform: the roots of the mounted volumes.
std::vector<std::filesystem::path> MountedVolumes() {
  std::vector<std::filesystem::path> roots;
  // Volumes that are not valid and ready are left out, so the drive list can be shorter than what
  // the system has mounted.
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady()) roots.push_back(ToPath(volume.rootPath()));
  return roots;
}

QPushButton* Button(const char* text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setMinimumSize(75, 25);
  return button;
}

}  // namespace

FilesPage::FilesPage(ProgramModel& model, PageHost& host, QWidget* parent)
    : QWidget(parent), model_(model), host_(host), browser_(&MountedVolumes) {
  FileList = new QListWidget(this);
  FileList->setObjectName(QStringLiteral("FileList"));
  // Keys pressed in the list go to the list, not to this page; the filter lets eventFilter see
  // them first.
  FileList->installEventFilter(this);

  LoadButton = Button("Load", "LoadButton", this);
  UpButton = Button("..", "UpButton", this);
  DeleteButton = Button("Delete", "DeleteButton", this);

  // The list takes the room there is; the buttons stand beside it from the top.
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(7);
  for (QPushButton* button : {LoadButton, UpButton, DeleteButton}) buttons->addWidget(button);
  buttons->addStretch(1);
  // Constructed on the page, this layout becomes the page's own, and addLayout hands it the button
  // column, so neither needs deleting here.
  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(8, 8, 8, 8);
  page->setSpacing(7);
  page->addWidget(FileList, 1);
  page->addLayout(buttons);

  // Row N of the list is entry N of the browser, which holds as long as Refresh follows every
  // change of the entries. Load and Delete act on the entry recorded by this click, not on the
  // list's current row.
  connect(FileList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    browser_.Click(browser_.Entries()[static_cast<size_t>(FileList->row(item))]);
  });
  // A double-click or Enter opens a folder or volume.
  connect(FileList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    browser_.Open(browser_.Entries()[static_cast<size_t>(FileList->row(item))]);
    Refresh();
  });
  // A loaded sound changes many values: the edit page shows its row anew after it.
  connect(LoadButton, &QPushButton::clicked, this, [this] {
    RunGuarded(host_.dialogs(), [&] { LoadClick(); });
    // Runs after LoadClick even where that returned early because a folder was clicked.
    host_.ManyValuesChanged();
  });
  connect(UpButton, &QPushButton::clicked, this, &FilesPage::GoUp);
  connect(DeleteButton, &QPushButton::clicked, this, [this] {
    browser_.DeleteClicked();
    Refresh();
  });
  Refresh();
}

void FilesPage::LoadClick() {
  if (browser_.ClickedIsDirectory()) return;
  model_.SoundLines.clear();
  Load(browser_.ClickedPath());
}

// SoundLines is assigned only when reading and checking both succeed. If either throws, nothing is
// applied, and SoundLines stays as the caller left it: empty after LoadClick or LoadSound, the
// earlier lines after LoadInitSound.
void FilesPage::Load(const std::filesystem::path& path, const std::string& name) {
  // What is wrong with the file names it; what goes wrong in sending it does not.
  model_.SoundLines = NamingFile(path, [&] {
    std::vector<std::string> lines = ReadSoundFile(path, model_);
    CheckSoundLines(lines, model_.Datagrid, model_.InputGrid);
    return lines;
  });
  // Must come before ApplySoundLines, while the edit table still holds the previous sound.
  host_.BeforeManyValues();
  host_.ApplySoundLines();
  host_.NameSound(Utf16ToCp1252(path.filename().u16string()));
  // For "Bass.vxf" the sound is named "Bass.vxf" but the command "Bass"; a name that was passed
  // in, such as "Init Sound", replaces only the second.
  host_.CommandDone(name.empty() ? Utf16ToCp1252(path.stem().u16string()) : name);
}

void FilesPage::SaveSound(const std::string& category, const std::string& description) {
  model_.SoundLines.clear();
  std::optional<std::filesystem::path> chosen =
      host_.dialogs().SaveFile({"Save Sound", "*.vxf", "vxf", ResolveDataPath(model_.Folders.UserDir, "mySounds\\")});
  if (!chosen || !ConfirmOverwrite(host_.dialogs(), *chosen)) return;
  model_.SoundLines = SoundFileLines(model_.InputGrid, category, description);
  WriteFileReplacing(*chosen, SoundFileBytes(model_.SoundLines));
  host_.NameSound(Utf16ToCp1252(chosen->filename().u16string()));
  // The new file shows up in the list if it was saved into the folder on display.
  Rescan();
}

void FilesPage::LoadSound() {
  // dialogFolder_ is set by StartIn alone, so browsing to another folder in the list does not move
  // where this dialog starts.
  std::optional<std::filesystem::path> chosen = host_.dialogs().OpenFile({"Load Sound", "*.vxf", "vxf", dialogFolder_});
  if (!chosen) return;
  model_.SoundLines.clear();
  Load(*chosen);
}

void FilesPage::LoadInitSound() { Load(model_.InitSoundFile(), "Init Sound"); }

std::vector<std::string> FilesPage::InitSoundLines() const {
  try {
    // Only a FileError gives the empty result; any other exception reaches the caller.
    return ReadSoundLines(model_.InitSoundFile());
  } catch (const FileError&) {
    return {};  // then the rows outside a dump keep what the edit table holds
  }
}

std::filesystem::path FilesPage::SyxFolder() const {
  const std::filesystem::path folder = ResolveDataPath(model_.Folders.UserDir, "SyxData\\");
  std::error_code ec;
  // With the error_code overload a missing or unreadable folder gives false instead of throwing,
  // and the dialog falls back to dialogFolder_.
  return std::filesystem::is_directory(folder, ec) ? folder : dialogFolder_;
}

void FilesPage::ImportSysEx() {
  std::optional<std::filesystem::path> chosen = host_.dialogs().OpenFile({"Load Program Dump", "*.syx", "syx", SyxFolder()});
  if (!chosen) return;
  // Read and turned into lines before anything changes: a file without a dump changes nothing,
  // and ApplySoundLines checks the lines before it writes any.
  const SyxDump dump = ReadSyxFile(*chosen);
  // SoundLines is not cleared first: SoundFromRecord is given the model with the previous lines
  // still in it, and a failure leaves them in place.
  model_.SoundLines = NamingFile(*chosen, [&] {
    std::vector<std::string> lines = SoundFromRecord(dump.record, model_, LayoutOf(model_), "", InitSoundLines()).lines;
    CheckSoundLines(lines, model_.Datagrid, model_.InputGrid);
    return lines;
  });
  host_.BeforeManyValues();
  host_.ApplySoundLines();
  const std::string name = Utf16ToCp1252(chosen->filename().u16string());
  host_.NameSound(name);
  host_.CommandDone("Sound from " + name);
  // With an empty report the status is just "Sound from a.syx"; otherwise the report follows in
  // brackets.
  host_.SetStatus("Sound from " + name + (dump.report.empty() ? "" : " (" + dump.report + ")"));
}

void FilesPage::ExportSysEx(const std::string& category, const std::string& description) {
  std::optional<std::filesystem::path> chosen = host_.dialogs().SaveFile({"Save Program Dump", "*.syx", "syx", SyxFolder()});
  if (!chosen || !ConfirmOverwrite(host_.dialogs(), *chosen)) return;
  // Built in a local, so exporting leaves the model's SoundLines untouched.
  const std::vector<std::string> lines = SoundFileLines(model_.InputGrid, category, description);
  WriteSyxFile(*chosen, RecordFromSound(lines, model_, LayoutOf(model_)), model_.Channel);
}

void FilesPage::StartIn(const std::filesystem::path& folder) {
  dialogFolder_ = folder;
  browser_.SetDirectory(folder);
  Refresh();
}

// Clearing deletes the old items, so a pointer got from Item() or a list signal must not be used
// after this. The order of the browser's entries is kept, because the click handlers look entries
// up by row.
void FilesPage::Refresh() {
  FileList->clear();
  for (const BrowserEntry& entry : browser_.Entries()) {
    const QStyle::StandardPixmap icon = entry.kind == BrowserEntry::File     ? QStyle::SP_FileIcon
                                        : entry.kind == BrowserEntry::Folder ? QStyle::SP_DirIcon
                                                                             : QStyle::SP_DriveHDIcon;
    FileList->addItem(new QListWidgetItem(style()->standardIcon(icon), FileSystemToQString(entry.name)));
  }
}

void FilesPage::Rescan() {
  browser_.Rescan();
  Refresh();
}

void FilesPage::GoUp() {
  browser_.GoUp();
  Refresh();
}

// Null when no entry has exactly this name; the first match if several do.
QListWidgetItem* FilesPage::Item(const QString& name) const {
  const QList<QListWidgetItem*> found = FileList->findItems(name, Qt::MatchExactly);
  return found.isEmpty() ? nullptr : found.front();
}

bool FilesPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FileList && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Backspace or Ctrl+Up goes to the parent folder. Up without Ctrl falls through, so the list
    // still moves its selection with it.
    if (key->key() == Qt::Key_Backspace || (key->key() == Qt::Key_Up && (key->modifiers() & Qt::ControlModifier))) {
      GoUp();
      // True ends the event here; otherwise the list would also handle the key, after its items
      // were rebuilt.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vexmora
