#include "HistoryPage.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <limits>

#include "CodePageValidator.h"
#include "FileIo.h"
#include "HistoryBound.h"
#include "HistoryFile.h"
#include "Look.h"
#include "ParameterTables.h"
#include "ProgramPaths.h"
#include "ProgramSettings.h"
#include "QtText.h"
#include "RecallRows.h"
#include "RunGuarded.h"
#include "SoundFile.h"
#include "TextCodec.h"

namespace vexmora {

namespace {

// The spin box reaches this far, and further where the user chose to keep a longer file.
constexpr int kBoundSpinMost = 100000;

const QString kNamePlace = QStringLiteral("the history of sounds");

// The bound the settings keep, read strictly; one that cannot be taken is said in `note` and
// the default is used.
size_t SavedBound(QString& note) {
  const QVariant saved = ProgramSettings().value(QStringLiteral("history/bound"));
  if (!saved.isValid()) return kDefaultHistoryBound;
  const std::string text = FromQString(saved.toString());
  if (const std::optional<size_t> bound = ReadHistoryBound(text)) return *bound;
  note = ToQString(BadHistoryBoundText(text, kDefaultHistoryBound));
  return kDefaultHistoryBound;
}

// Placed by the page's layout.
QPushButton* Button(const char* text, const char* name, const char* tip, QWidget* parent) {
  QPushButton* button = CommandButton(text, name, tip, parent);
  button->setMinimumHeight(25);
  return button;
}

// An entry's name as a file name in mySounds: no folder, drive or character that a file name
// cannot hold, and never "." or "..".
std::filesystem::path SoundFileName(const std::string& name) {
  std::string safe;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    safe += (byte < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) ? '_' : c;
  }
  const size_t first = safe.find_first_not_of(". "), last = safe.find_last_not_of(". ");
  safe = first == std::string::npos ? "Sound" : safe.substr(first, last - first + 1);
  return std::filesystem::path(Cp1252ToUtf16(safe + ".vxf"));
}

}  // namespace

HistoryPage::HistoryPage(ProgramModel& model, PageHost& host, QWidget* parent)
    : QWidget(parent), model_(model), host_(host), history_(SavedBound(boundNote_)) {
  HistoryList = new QListWidget(this);
  HistoryList->setObjectName(QStringLiteral("HistoryList"));
  HistoryList->setUniformItemSizes(true);  // one line each: a new entry need not have every row measured
  BackCmd = Button("Back", "BackCmd", "The sound before (Alt+Left)", this);
  ForwardCmd = Button("Forward", "ForwardCmd", "The sound after (Alt+Right)", this);
  StarCmd = Button("Star", "StarCmd", "Keep the chosen sound whatever the bound of the history", this);
  NameEdit = new QLineEdit(this);
  NameEdit->setObjectName(QStringLiteral("NameEdit"));
  NameEdit->setMinimumHeight(24);
  // The name goes into the history file and, saved as a sound, into the sound file.
  new CodePageValidator(kNamePlace, NameEdit);
  RenameCmd = Button("Rename", "RenameCmd", "Give the chosen sound the name above", this);
  SaveAsCmd = Button("Save As Sound", "SaveAsCmd", "Write the chosen sound into mySounds under its name", this);
  MarkBCmd = Button("Mark B", "MarkBCmd", "Compare on the Listen page switches to the chosen sound; again to unmark it", this);
  auto* boundLabel = new QLabel(QStringLiteral("Keep up to"), this);
  boundLabel->setMinimumWidth(80);
  BoundSpin = new QSpinBox(this);
  BoundSpin->setObjectName(QStringLiteral("BoundSpin"));
  BoundSpin->setMinimumHeight(24);
  BoundSpin->setRange(static_cast<int>(kLeastHistoryBound),
                      std::max(kBoundSpinMost, static_cast<int>(history_.Bound())));
  BoundSpin->setSuffix(QStringLiteral(" sounds"));
  BoundSpin->setToolTip(QStringLiteral("The oldest sounds beyond this many are dropped; starred ones never are"));
  BoundSpin->setValue(static_cast<int>(history_.Bound()));
  boundLabel->setBuddy(BoundSpin);
  HistoryStatus = StatusLine("HistoryStatus", this);
  HistoryStatus->setMinimumHeight(20);
  // A long line (a saved file's path) is cut at the page's edge rather than widening the window.
  HistoryStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  LayOut(boundLabel);

  const auto on = [this](QPushButton* button, void (HistoryPage::*handler)()) {
    ConnectGuarded(button, this, handler, host_.dialogs());
  };
  on(BackCmd, &HistoryPage::BackClick);
  on(ForwardCmd, &HistoryPage::ForwardClick);
  on(StarCmd, &HistoryPage::StarClick);
  on(RenameCmd, &HistoryPage::RenameClick);
  on(SaveAsCmd, &HistoryPage::SaveAsSoundClick);
  on(MarkBCmd, &HistoryPage::MarkBClick);
  connect(HistoryList, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { RunGuarded(host_.dialogs(), [&] { Recall(HistoryList->row(item)); }); });
  connect(HistoryList, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && static_cast<size_t>(row) < history_.Count())
      NameEdit->setText(ToQString(history_.Entry(static_cast<size_t>(row)).name));
  });
  connect(BoundSpin, &QSpinBox::valueChanged, this, [this](int bound) {
    ProgramSettings().setValue(QStringLiteral("history/bound"), bound);
    boundNote_.clear();
    history_.SetBound(static_cast<size_t>(bound));
    Changed();
  });
  // Saved a moment after a change, so that a run of commands is one write.
  saveTimer_.setSingleShot(true);
  saveTimer_.setInterval(kSaveDelayMs);
  // A folder that cannot be written is said once, not after every command; each change tries again.
  connect(&saveTimer_, &QTimer::timeout, this, [this] {
    try {
      SaveNow();
      saveFailed_ = false;
    } catch (const std::exception& e) {
      if (!saveFailed_)
        host_.dialogs().ShowError(std::string("The history of sounds could not be saved: ") + e.what() +
                                      "\nIt stays while the editor runs; each change tries to save it again.",
                                  MessageText::FileSystem);
      saveFailed_ = true;
    }
  });
  Show();
}

// The list with the commands in a column at its right, the status line under both. The list takes
// the room there is; the column keeps its width, each command across it.
void HistoryPage::LayOut(QLabel* boundLabel) {
  auto* column = new QGridLayout;
  column->setHorizontalSpacing(8);
  column->setVerticalSpacing(0);
  column->setColumnMinimumWidth(0, 100);
  column->setColumnMinimumWidth(1, 100);
  column->addWidget(BackCmd, 0, 0);
  column->addWidget(ForwardCmd, 0, 1);
  // The gaps between the rows: wider between commands that do different things.
  const std::pair<QWidget*, int> rows[] = {{StarCmd, 15}, {NameEdit, 15}, {RenameCmd, 6}, {SaveAsCmd, 15}, {MarkBCmd, 15}};
  int row = 1;
  for (const auto& [widget, gap] : rows) {
    column->setRowMinimumHeight(row++, gap);
    column->addWidget(widget, row++, 0, 1, 2);
  }
  column->setRowMinimumHeight(row++, 21);
  auto* bound = new QHBoxLayout;
  bound->setSpacing(4);
  bound->addWidget(boundLabel);
  bound->addWidget(BoundSpin, 1);
  column->addLayout(bound, row++, 0, 1, 2);
  column->setRowStretch(row, 1);

  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  top->addWidget(HistoryList, 1);
  top->addLayout(column);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(8, 8, 8, 2);
  page->setSpacing(4);
  page->addLayout(top, 1);
  page->addWidget(HistoryStatus);
}

HistoryPage::~HistoryPage() {
  try {
    SaveNow();
  } catch (...) {
    // Nothing to say it to any more; the file on disk stays whole.
  }
}

std::filesystem::path HistoryPage::File() const {
  return ResolveDataPath(model_.Folders.UserDir, "mySounds\\") / kHistoryFileName;
}

void HistoryPage::LeaveFileAlone() { leaveFileAlone_ = true; }

void HistoryPage::Load() {
  if (leaveFileAlone_) return;
  StoredHistory stored;
  try {
    history_.Clear();
    stored = ReadSoundHistory(File(), SoundLineRows(model_.InputGrid).size());
  } catch (const HistoryFileError& e) {
    Show();
    host_.dialogs().ShowError(e.what(), MessageText::FileSystem);
    return;
  }
  // A file longer than the bound (kept with a higher one, or the bound's setting lost) is not
  // cut without asking: the sounds it would drop are the user's.
  const size_t held = stored.oldestFirst.size();
  if (held > history_.Bound()) {
    const std::string count = std::to_string(held), bound = std::to_string(history_.Bound());
    if (host_.dialogs().Confirm(PathText(File()) + " holds " + count + " sounds, more than the history keeps (" +
                                bound + ").\nKeep all " + count + " and raise the bound to " + count +
                                "?\n(No drops the oldest beyond " + bound + "; starred ones stay.)")) {
      const int most = static_cast<int>(std::min(held, kMostHistoryBound));
      BoundSpin->setMaximum(std::max(BoundSpin->maximum(), most));
      const QString note = boundNote_;  // still to be read, though the bound is a good one now
      BoundSpin->setValue(most);
      boundNote_ = note;
    }
  }
  TakeStoredHistory(history_, std::move(stored));
  if (history_.Count() < held) Changed();  // the file is written again without them
  Show();
}

void HistoryPage::BeginRun() { history_.BeginRun(SoundValues(model_.InputGrid)); }

void HistoryPage::BeforeCommand() {
  if (history_.BeforeCommand(SoundValues(model_.InputGrid), compare_.Held())) Changed();
}

void HistoryPage::CommandDone(const std::string& name) {
  boundNote_.clear();  // said until the first command
  history_.Add(name, SoundValues(model_.InputGrid));
  EndComparison();
  Changed();
}

void HistoryPage::EndComparison() {
  if (!compare_.Comparing()) return;
  compare_.End();
  emit comparisonEnded();
}

void HistoryPage::Go(const HistoryValues& values) {
  EndComparison();
  PutSound(model_, values);
  host_.ManyValuesChanged();
  emit soundSent();
}

void HistoryPage::BackClick() {
  // Edits since the entry become the newest one, so that Back leaves nothing behind.
  BeforeCommand();
  if (!history_.CanGoBack()) return Show();
  Go(history_.Back());
  Changed();
}

void HistoryPage::ForwardClick() {
  BeforeCommand();
  if (!history_.CanGoForward()) return Show();
  Go(history_.Forward());
  Changed();
}

void HistoryPage::Recall(int index) {
  if (index < 0 || static_cast<size_t>(index) >= history_.Count()) return;
  const std::string name = history_.Entry(static_cast<size_t>(index)).name;
  // The run's start and the edits folded in go on top: the chosen one is as far further down.
  const size_t chosen =
      static_cast<size_t>(index) + history_.BeforeCommand(SoundValues(model_.InputGrid), compare_.Held());
  Go(history_.Recall(chosen));
  host_.SetStatus("From the history: " + name);
  Changed();
}

int HistoryPage::ChosenIndex() const {
  const int row = HistoryList->currentRow();
  return row >= 0 && static_cast<size_t>(row) < history_.Count() ? row : -1;
}

void HistoryPage::StarClick() {
  const int index = ChosenIndex();
  if (index < 0) return;
  history_.Star(static_cast<size_t>(index), !history_.Entry(static_cast<size_t>(index)).starred);
  Changed();
}

void HistoryPage::RenameClick() {
  const int index = ChosenIndex();
  if (index < 0 || NameEdit->text().isEmpty()) return;
  const std::string name =
      FromQStringForFile(NameEdit->text(), QStringLiteral("the name"), kNamePlace, QStringLiteral("Not renamed"));
  history_.Rename(static_cast<size_t>(index), name);
  Changed();
}

void HistoryPage::MarkBClick() {
  const int index = ChosenIndex();
  if (index < 0) return;
  compare_.Mark(history_, static_cast<size_t>(index));
  Show();
}

void HistoryPage::SaveAsSoundClick() {
  const int index = ChosenIndex();
  if (index < 0) return;
  const HistoryEntry& entry = history_.Entry(static_cast<size_t>(index));
  // Asked before the file is, so that a category the file cannot hold refuses before anything else.
  const std::string category = category_ ? category_() : std::string();
  const std::filesystem::path file = ResolveDataPath(model_.Folders.UserDir, "mySounds\\") / SoundFileName(entry.name);
  std::error_code ec;
  if (std::filesystem::exists(file, ec) &&
      !host_.dialogs().Confirm("Do you really want to overwrite " + PathText(file) + "?"))
    return;
  std::vector<std::string> lines{kSoundFileMark};
  const HistoryValues values = entry.values.Unpack();
  lines.insert(lines.end(), values.begin(), values.end());
  lines.push_back(category);
  lines.push_back(entry.name);
  WriteFileReplacing(file, SoundFileBytes(lines));
  HistoryStatus->setText(QStringLiteral("Saved as %1.").arg(ToQString(file)));
}

void HistoryPage::SaveNow() {
  if (!unsaved_ || leaveFileAlone_) return;
  std::filesystem::create_directories(File().parent_path());
  SaveSoundHistory(history_, File());
  unsaved_ = false;
}

void HistoryPage::Changed() {
  unsaved_ = true;
  saveTimer_.start();
  Show();
}

QString HistoryPage::EntryText(size_t stored) const {
  const HistoryEntry& entry = history_.OldestFirst()[stored];
  const QString time = QDateTime::fromMSecsSinceEpoch(
                           std::chrono::duration_cast<std::chrono::milliseconds>(entry.time.time_since_epoch()).count())
                           .toString(QStringLiteral("HH:mm:ss"));
  const bool here = history_.Count() > 0 && history_.StoredPosition() == stored;
  return QStringLiteral("%1 %2  %3%4%5")
      .arg(here ? QStringLiteral(">") : QStringLiteral(" "))
      .arg(time)
      .arg(shownMark_ == stored ? QStringLiteral("(B) ") : QString())
      .arg(entry.starred ? QStringLiteral("* ") : QString())
      .arg(ToQString(entry.name));
}

void HistoryPage::ShowEntries() {
  const size_t count = history_.Count();
  const std::optional<size_t> position = count > 0 ? std::optional(history_.StoredPosition()) : std::nullopt;
  const auto rowOf = [&](size_t stored) { return static_cast<int>(count - 1 - stored); };
  const std::optional<size_t> oldMark = shownMark_;
  const std::optional<size_t> markedIndex = compare_.Marked(history_);
  shownMark_ = markedIndex ? std::optional(count - 1 - *markedIndex) : std::nullopt;
  if (shownReshapes_ == history_.Reshapes() && count >= shownCount_) {
    // Newest first: the new entries go on top, and the rows below, the chosen one among
    // them, stay the items they were.
    for (size_t stored = shownCount_; stored < count; ++stored) HistoryList->insertItem(0, EntryText(stored));
    if (shownPosition_ != position) {
      if (shownPosition_ && *shownPosition_ < shownCount_)
        HistoryList->item(rowOf(*shownPosition_))->setText(EntryText(*shownPosition_));
      if (position && *position < shownCount_) HistoryList->item(rowOf(*position))->setText(EntryText(*position));
    }
    for (const std::optional<size_t>& marked : {oldMark, shownMark_})
      if (oldMark != shownMark_ && marked && *marked < shownCount_)
        HistoryList->item(rowOf(*marked))->setText(EntryText(*marked));
  } else {
    const int chosen = HistoryList->currentRow();
    HistoryList->clear();
    for (size_t i = 0; i < count; ++i) HistoryList->addItem(EntryText(count - 1 - i));
    if (chosen >= 0 && chosen < HistoryList->count()) HistoryList->setCurrentRow(chosen);
  }
  // The choice follows ">": Star, Rename and "Save As Sound" act on the sound the editor holds
  // until the user chooses another.
  if (position && position != shownPosition_) HistoryList->setCurrentRow(rowOf(*position));
  shownCount_ = count;
  shownReshapes_ = history_.Reshapes();
  shownPosition_ = position;
}

void HistoryPage::Show() {
  ShowEntries();
  BackCmd->setEnabled(history_.Count() > 0);
  ForwardCmd->setEnabled(history_.CanGoForward());
  const QString status = QStringLiteral("%1 sounds; the history keeps up to %2 and every starred one.")
                             .arg(history_.Count())
                             .arg(BoundSpin->value());
  HistoryStatus->setText(boundNote_.isEmpty() ? status : boundNote_ + QStringLiteral(" ") + status);
  emit historyShown();
}

}  // namespace vexmora
