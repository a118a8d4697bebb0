/*
 * Runs a morph on three pieces of state: the two ends, whether the position reached is kept yet,
 * and a mark of the history as the morph last left it. SetSecond fills the right end and resets
 * the slider; the next Move takes the left end from the editor, and further moves put sounds
 * worked out from both ends. Releasing the handle, or the settle timer, calls Keep, which turns
 * the last position into a history entry. When the history is shown anew and no longer matches the
 * mark, the left end is dropped and the slider goes back to 0.
 */
#include "MorphPanel.h"

#include <QDateTime>
#include <QGridLayout>
#include <QSignalBlocker>

#include "Morph.h"
#include "ProgramPaths.h"
#include "QtText.h"
#include "RecallRows.h"
#include "RunGuarded.h"
#include "SoundFile.h"
#include "SoundFileValues.h"

namespace vexmora {

namespace {

// The count is read as milliseconds since 1970 UTC and shown in local time. Entries of the same
// second look alike here, so the text cannot identify an entry.
QString EntryTime(HistoryClock::time_point time) {
  return QDateTime::fromMSecsSinceEpoch(
             std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count())
      .toString(QStringLiteral("HH:mm:ss"));
}

// Marks the history changes that follow as the morph's own while it lives.
class OwnStep {
 public:
  explicit OwnStep(bool& flag) : flag_(flag) { flag_ = true; }
  // Runs when the host's call throws too, so the flag cannot stay up. It sets false rather than
  // the earlier value, so two of these on one flag must not nest.
  ~OwnStep() { flag_ = false; }
  OwnStep(const OwnStep&) = delete;
  OwnStep& operator=(const OwnStep&) = delete;

 private:
  bool& flag_;
};

}  // namespace

MorphPanel::MorphPanel(ProgramModel& model, PageHost& host, HistoryPage& history, QWidget* parent)
    : QGroupBox(QStringLiteral("Morph"), parent), model_(model), host_(host), history_(history) {
  setObjectName(QStringLiteral("MorphPanel"));
  EntryCombo = new QComboBox;
  EntryCombo->setObjectName(QStringLiteral("MorphEntryCombo"));
  EntryCombo->setPlaceholderText(QStringLiteral("a history entry"));
  // The width follows the 12 characters set below and not the longest entry, so a long entry name
  // does not widen the page.
  EntryCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  EntryCombo->setMinimumContentsLength(12);
  SoundFileCmd = new QPushButton(QStringLiteral("Sound File..."));
  SoundFileCmd->setObjectName(QStringLiteral("MorphSoundFileCmd"));
  MorphSlider = new QSlider(Qt::Horizontal);
  MorphSlider->setObjectName(QStringLiteral("MorphSlider"));
  MorphSlider->setRange(0, kMorphEnd);
  MorphSlider->setSingleStep(1);
  MorphSlider->setPageStep(10);
  MorphSlider->setFocusPolicy(Qt::StrongFocus);  // arrows and PageUp/PageDown move it
  MorphSlider->setAccessibleName(QStringLiteral("Morph"));
  MorphSlider->setEnabled(false);  // until there is a second sound
  PositionLabel = new QLabel(QStringLiteral("0 %"));
  EndsLabel = new QLabel;
  EndsLabel->setWordWrap(true);
  auto* secondLabel = new QLabel(QStringLiteral("Second sound:"));
  secondLabel->setBuddy(EntryCombo);
  auto* morphLabel = new QLabel(QStringLiteral("&Morph:"));
  morphLabel->setBuddy(MorphSlider);

  auto* grid = new QGridLayout(this);
  grid->addWidget(secondLabel, 0, 0);
  grid->addWidget(EntryCombo, 0, 1);
  grid->addWidget(SoundFileCmd, 0, 2);
  grid->addWidget(morphLabel, 1, 0);
  grid->addWidget(MorphSlider, 1, 1);
  grid->addWidget(PositionLabel, 1, 2);
  grid->addWidget(EndsLabel, 2, 0, 1, 3);
  grid->setColumnStretch(1, 1);

  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, [this] { RunGuarded(host_.dialogs(), [&] { Keep(); }); });
  // activated comes only from the user's choice, so the index that ShowEntries sets is not taken
  // for a new second sound.
  connect(EntryCombo, &QComboBox::activated, this,
          [this](int index) { RunGuarded(host_.dialogs(), [&] { ChooseEntry(index); }); });
  ConnectGuarded(SoundFileCmd, this, &MorphPanel::ChooseFileClick, host_.dialogs());
  connect(MorphSlider, &QSlider::valueChanged, this, [this](int percent) {
    RunGuarded(host_.dialogs(), [&] { Move(percent); });
    // Each further step starts the wait again: with steps at 0 and 300 ms, Keep runs at 800 ms.
    // During a drag the timer stays off and sliderReleased does the keeping.
    if (!MorphSlider->isSliderDown()) settle_.start();  // a key or a page step: kept when it rests
  });
  connect(MorphSlider, &QSlider::sliderReleased, this, [this] { RunGuarded(host_.dialogs(), [&] { Keep(); }); });
  // A command or a recall elsewhere ends the morph: the next one starts from what it made.
  connect(&history_, &HistoryPage::historyShown, this, [this] {
    ShowEntries();
    // Showing the same history again leaves the morph running, since only a different mark ends
    // it. While ownStep_ is up the mark is still the old one, so it is not compared.
    if (!ownStep_ && MarkNow() != mark_) StartAnew();
  });
  ShowEntries();
  ShowEnds();
  mark_ = MarkNow();
}

// The newest entry's time tells apart two histories of equal count and position. An empty history
// has no entry 0 to ask for, so the time stays at its default.
MorphPanel::HistoryMark MorphPanel::MarkNow() const {
  const SoundHistory& h = history_.History();
  HistoryMark mark{h.Count(), h.Position(), {}};
  if (h.Count() > 0) mark.newest = h.Entry(0).time;
  return mark;
}

void MorphPanel::Move(int percent) {
  PositionLabel->setText(QStringLiteral("%1 %").arg(percent));
  if (!second_) return;
  {
    OwnStep own(ownStep_);
    // True at the first move after a keep or a fresh start. first_ outlives a keep: sliding to 40,
    // letting go and sliding on to 70 gives two entries between the same two ends.
    if (!unkept_) {
      host_.BeforeManyValues();  // single edits since the last command stay an entry of their own
      if (!first_) first_ = SoundValues(model_.InputGrid);
      unkept_ = true;
    }
    // Worked out from the two ends and not from the previous position, so the way the slider took
    // to a percentage does not add up in the result.
    put_ = MorphValues(model_.Datagrid, SoundLineRows(model_.InputGrid), *first_, *second_, percent);
    PutSound(model_, put_);
    host_.ManyValuesChanged();
  }
  // BeforeManyValues may have added an entry; without the new mark, the next historyShown would
  // take it for a foreign change and end the morph.
  mark_ = MarkNow();
}

void MorphPanel::Keep() {
  settle_.stop();
  if (!unkept_) return;
  // Cleared before the comparison, so a position that another change overtook is given up for good
  // and not tried again at the next call.
  unkept_ = false;
  // Something else changed the sound while the keys rested (an edit, another section's sound):
  // the name would be wrong, and the next command keeps what the editor holds as "Edits".
  if (SoundValues(model_.InputGrid) != put_) return;
  {
    OwnStep own(ownStep_);
    host_.CommandDone("Morph " + std::to_string(MorphSlider->value()) + " %");
  }
  mark_ = MarkNow();
}

void MorphPanel::StartAnew() {
  settle_.stop();
  first_.reset();
  unkept_ = false;
  // Without the blocker, setValue(0) would run Move, which would take a left end and mark a
  // position as unkept. The label is therefore set by hand.
  const QSignalBlocker quiet(MorphSlider);
  MorphSlider->setValue(0);
  PositionLabel->setText(QStringLiteral("0 %"));
  mark_ = MarkNow();
}

void MorphPanel::ChooseEntry(int index) {
  const HistoryEntry& entry = history_.History().Entry(static_cast<size_t>(index));
  // Copied before SetSecond, whose Keep may add a history entry and so disturb what the reference
  // points to. The values and the name are likewise built before the call.
  const auto id = std::pair{entry.time, entry.name};
  SetSecond(entry.values.Unpack(), ToQString(entry.name));
  secondEntry_ = id;
  ShowEntries();
}

void MorphPanel::ChooseFileClick() {
  const std::optional<std::filesystem::path> chosen = host_.dialogs().OpenFile(
      {"Morph To Sound", "*.vxf", "vxf", ResolveDataPath(model_.Folders.UserDir, "mySounds\\")});
  if (!chosen) return;
  HistoryValues values = ReadSoundFileValues(*chosen, model_);
  SetSecond(std::move(values), ToQString(chosen->filename()));
  // With no entry remembered, ShowEntries finds no match and the combo box shows its placeholder.
  secondEntry_.reset();
  ShowEntries();
}

void MorphPanel::SetSecond(HistoryValues values, const QString& name) {
  const size_t rows = SoundLineRows(model_.InputGrid).size();
  // Checked before anything changes, so a sound with another number of rows leaves the running
  // morph and its ends as they were.
  if (values.size() != rows) throw HistoryShapeError(values.size(), rows);
  Keep();  // the position reached stays in the history before the ends change
  second_ = std::move(values);
  secondName_ = name;
  StartAnew();
  MorphSlider->setEnabled(true);
  ShowEnds();
}

void MorphPanel::ShowEntries() {
  const QSignalBlocker quiet(EntryCombo);
  const SoundHistory& h = history_.History();
  QStringList texts;
  int chosen = -1;
  for (size_t i = 0; i < h.Count(); ++i) {
    const HistoryEntry& entry = h.Entry(i);
    texts << EntryTime(entry.time) + QStringLiteral("  ") + ToQString(entry.name);
    // secondEntry_ is set only after SetSecond has filled second_, so second_ can be read here.
    // The search is by content because a new entry moves the indexes of the older ones.
    if (chosen < 0 && secondEntry_ && secondEntry_->first == entry.time && secondEntry_->second == entry.name &&
        entry.values == *second_)  // entries of one millisecond and name are told by their sound
      chosen = static_cast<int>(i);
  }
  EntryCombo->clear();
  EntryCombo->addItems(texts);
  EntryCombo->setCurrentIndex(chosen);
}

void MorphPanel::ShowEnds() {
  EndsLabel->setText(second_ ? QStringLiteral("0 %: the sound the editor held when the morph began; 100 %: %1.")
                                   .arg(secondName_)
                             : QStringLiteral("Choose a second sound: a history entry or a sound file."));
}

}  // namespace vexmora
