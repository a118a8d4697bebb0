/*
 * Makes rounds of variants around the sound in the edit table, lets the user hear them, and
 * carries a kept one into the next round. VariationsClick fills variants_; PlayVariant and
 * MixClick send a sound through Put and note in sounding_ what is heard, which KeepClick then
 * reads to know what to keep. home_ links the rounds: as long as the table still holds it, or an
 * unkept variant or mix, the lineage goes on, and any other sound starts a new one. The buttons
 * are drawn from these fields, so ShowButtons has to run after they change.
 */
#include "VariationsPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QShortcut>

#include "ProgramSettings.h"
#include "QtText.h"
#include "Randomize.h"
#include "RecallRows.h"
#include "SoundFile.h"

namespace vexmora {
namespace {

constexpr const char* kCountKey = "Listen/VariationCount";
constexpr const char* kPercentKey = "Listen/VariationPercent";

QString Key(const char* key) { return QString::fromLatin1(key); }

// The edit table shows `values` without sending: the instrument holds them already or is
// about to be told by a command that compares with them.
void ShowValues(ProgramModel& model, const SoundValueTexts& values) {
  // values[i] belongs to the i-th row that carries a value, not to table row i. Cells that already
  // show their value are left alone.
  const std::vector<int> rows = SoundLineRows(model.InputGrid);
  for (size_t i = 0; i < rows.size() && i < values.size(); ++i)
    if (model.InputGrid.Cell(EditCol::Input, rows[i]) != values[i]) ShowRowValue(model, rows[i], values[i]);
}

}  // namespace

VariationsPanel::VariationsPanel(ProgramModel& model, PageHost& host, QWidget* page)
    : QGroupBox(QStringLiteral("Variations"), page), model_(model), host_(host) {
  CountSpin = new QSpinBox(this);
  CountSpin->setObjectName(QStringLiteral("VariationCountSpin"));
  CountSpin->setRange(2, kMostVariants);
  // The range is set first, so a stored count outside 2..8 is clamped here. The signals that store
  // a value are connected further down, so restoring one does not write it back.
  CountSpin->setValue(ProgramSettings().value(Key(kCountKey), 4).toInt());
  PercentSpin = new QSpinBox(this);
  PercentSpin->setObjectName(QStringLiteral("VariationPercentSpin"));
  PercentSpin->setRange(0, 100);
  PercentSpin->setSuffix(QStringLiteral(" %"));
  PercentSpin->setValue(ProgramSettings().value(Key(kPercentKey), 20).toInt());
  SeedEdit = new QLineEdit(this);
  SeedEdit->setObjectName(QStringLiteral("VariationSeedEdit"));
  SeedEdit->setToolTip(QStringLiteral("The round's seed: type one and press \"Variations\" to make that round again"));
  VariationsCmd = new QPushButton(QStringLiteral("Variations"), this);
  KeepCmd = new QPushButton(QStringLiteral("Keep"), this);
  MixCmd = new QPushButton(QStringLiteral("Mix"), this);
  StateLabel = new QLabel(QStringLiteral("\"Variations\" makes variants of the current sound"), this);
  StateLabel->setWordWrap(true);

  auto* grid = new QGridLayout(this);
  auto* controls = new QHBoxLayout;
  controls->addWidget(VariationsCmd);
  controls->addWidget(new QLabel(QStringLiteral("Count:"), this));
  controls->addWidget(CountSpin);
  controls->addWidget(new QLabel(QStringLiteral("RND %:"), this));
  controls->addWidget(PercentSpin);
  controls->addWidget(new QLabel(QStringLiteral("Seed:"), this));
  controls->addWidget(SeedEdit, 1);
  grid->addLayout(controls, 0, 0);
  auto* choices = new QHBoxLayout;
  variantGroup_.setExclusive(true);
  for (int k = 1; k <= kMostVariants; ++k) {
    QPushButton* b = new QPushButton(QString::number(k), this);
    // The group id is the variant's number k, from 1, while VariantCmds counts from 0.
    b->setCheckable(true);
    b->setToolTip(QStringLiteral("Variant %1 on the instrument (key %1)").arg(k));
    variantGroup_.addButton(b, k);
    choices->addWidget(b);
    VariantCmds[k - 1] = b;
    connect(b, &QPushButton::clicked, this, [this, k] { PlayVariant(k); });
    // The page's key: a spin box or the seed field with the focus keeps its digits.
    auto* key = new QShortcut(QKeySequence(Qt::Key_0 + k), page);
    // The shortcut works only while the focus is on the page or on a widget inside it. Keys for
    // hidden buttons stay active too; PlayVariant turns them away.
    key->setContext(Qt::WidgetWithChildrenShortcut);
    connect(key, &QShortcut::activated, this, [this, k] { PlayVariant(k); });
  }
  choices->addWidget(KeepCmd);
  choices->addWidget(MixCmd);
  choices->addStretch(1);
  grid->addLayout(choices, 1, 0);
  grid->addWidget(StateLabel, 2, 0);

  connect(VariationsCmd, &QPushButton::clicked, this, &VariationsPanel::VariationsClick);
  connect(KeepCmd, &QPushButton::clicked, this, &VariationsPanel::KeepClick);
  connect(MixCmd, &QPushButton::clicked, this, &VariationsPanel::MixClick);
  connect(CountSpin, &QSpinBox::valueChanged, this, [](int v) { ProgramSettings().setValue(Key(kCountKey), v); });
  connect(PercentSpin, &QSpinBox::valueChanged, this,
          [](int v) { ProgramSettings().setValue(Key(kPercentKey), v); });
  // With no round yet, this hides all variant buttons and disables "Keep" and "Mix".
  ShowButtons();
}

void VariationsPanel::ShowButtons() {
  for (int k = 1; k <= kMostVariants; ++k) {
    VariantCmds[k - 1]->setVisible(k <= static_cast<int>(variants_.size()));
    VariantCmds[k - 1]->setChecked(k == sounding_);
  }
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
  // that moment. Without this the last variant would still look chosen while a mix (-1) or nothing
  // (0) sounds.
  if (sounding_ <= 0 && variantGroup_.checkedButton()) {
    variantGroup_.setExclusive(false);
    variantGroup_.checkedButton()->setChecked(false);
    variantGroup_.setExclusive(true);
  }
  KeepCmd->setEnabled(sounding_ != 0);
  MixCmd->setEnabled(round_ > 0);
}

void VariationsPanel::ShowState(const QString& text) {
  StateLabel->setText(text);
  host_.SetStatus(FromQString(text));
}

void VariationsPanel::VariationsClick() {
  uint32_t seed = ClockSeed();
  // Only a seed the user typed counts. The seed shown after a round is unmodified, so pressing
  // "Variations" again draws a fresh one from the clock.
  if (SeedEdit->isModified()) {
    bool ok = false;
    // The number is read wider than the seed, so 4294967296 is refused and not wrapped to 0. A
    // field the user emptied is refused as well.
    const qulonglong typed = SeedEdit->text().trimmed().toULongLong(&ok);
    if (!ok || typed > 0xFFFFFFFFull)
      return ShowState(QStringLiteral("The seed '%1' is no number from 0 to 4294967295").arg(SeedEdit->text()));
    seed = static_cast<uint32_t>(typed);
  }
  // Sorts the table's sound into three cases. After variant 3 is played but not kept, the new
  // round is made around home_ again. After variant 3 is kept, home_ is variant 3 and the round is
  // made around that. Once a value is edited on top, the table matches neither, and the count
  // restarts at round 1.
  const SoundValueTexts current = SoundValues(model_.InputGrid);
  const bool auditioning =
      sounding_ != 0 && !soundingKept_ && current == (sounding_ > 0 ? variants_[sounding_ - 1] : mix_);
  if (auditioning) {
    base_ = home_;  // a variant only heard is no base: the round goes on from the one before
  } else if (round_ > 0 && current == home_) {
    // held_ follows the table here but not in the case above, where the table shows a variant and
    // held_ must stay the sound from before it.
    base_ = held_ = current;
  } else {
    base_ = held_ = home_ = current;  // another sound: its lineage starts anew
    round_ = 0;
    kept_.clear();
  }
  std::vector<SoundValueTexts> variants;
  try {
    // The variants are made into a local list, so an error leaves the earlier round's variants and
    // its number in place.
    variants = MakeVariations(base_, SoundLineRows(model_.InputGrid), model_.RndGrid, model_.Datagrid,
                              PercentSpin->value(), seed, CountSpin->value());
  } catch (const Error& e) {
    return ShowState(QString::fromStdString(e.what()));
  }
  variants_ = std::move(variants);
  home_ = base_;
  ++round_;
  roundSeed_ = seed;
  // Restarting the mix count with the round gives the first mix of a repeated seed the same seed
  // again.
  mixes_ = 0;
  sounding_ = 0;
  soundingKept_ = false;
  // Shows the seed that was used, so that it can be noted and typed again later. Clearing the
  // modified mark keeps it from being taken as typed.
  SeedEdit->setText(QString::number(seed));
  SeedEdit->setModified(false);
  ShowButtons();
  ShowState(QStringLiteral("Round %1 (seed %2): %3 variants at %4 %, keys 1 to %3")
                .arg(round_)
                .arg(seed)
                .arg(variants_.size())
                .arg(PercentSpin->value()));
}

// Callers change sounding_ only after true, so a sound that could not be put is not recorded as
// heard. The error text is already shown by then.
bool VariationsPanel::Put(const SoundValueTexts& values) {
  try {
    PutSound(model_, values);
  } catch (const Error& e) {
    ShowState(QString::fromStdString(e.what()));
    return false;
  }
  host_.ManyValuesChanged();
  // Asked for after PutSound has queued its messages, so that the note is heard with the new
  // values.
  host_.PlayWhenSent();
  return true;
}

void VariationsPanel::PlayVariant(int k) {
  // A number beyond the round, such as key 7 with 4 variants, sends nothing; redrawing puts the
  // buttons back to what sounds.
  if (k < 1 || k > static_cast<int>(variants_.size())) return ShowButtons();
  if (!Put(variants_[k - 1])) return;
  sounding_ = k;
  soundingKept_ = false;
  ShowButtons();
  ShowState(QStringLiteral("Variant %1 of round %2 sounds").arg(k).arg(round_));
}

void VariationsPanel::KeepClick() {
  // Also guards direct calls, since the button is disabled in this state; below, sounding_ is
  // either a variant's number or the mix.
  if (sounding_ == 0) return;
  const SoundValueTexts& values = sounding_ > 0 ? variants_[sounding_ - 1] : mix_;
  const std::string name = (sounding_ > 0 ? "Variation " + std::to_string(sounding_) : std::string("Mix")) +
                           ", round " + std::to_string(round_);
  if (SoundValues(model_.InputGrid) == values) {
    // Heard, not yet kept: the history is asked about the sound from before, so that the
    // variant becomes the named entry and no "Edits"; the instrument holds it already.
    ShowValues(model_, held_);
    host_.BeforeManyValues();
    ShowValues(model_, values);
    host_.ManyValuesChanged();
  } else {
    host_.BeforeManyValues();  // edits on top of it stay as "Edits"
    PutSound(model_, values);
    host_.ManyValuesChanged();
  }
  host_.CommandDone(name);
  // Both move to the kept sound: home_ makes the next round start from it, and held_ makes a later
  // "Keep" compare against it.
  held_ = home_ = values;
  soundingKept_ = true;
  kept_.push_back({name, values});
  // Only the last two kept sounds remain, the older in front; these are the pair that "Mix" takes.
  if (kept_.size() > 2) kept_.pop_front();
  ShowButtons();
  ShowState(QStringLiteral("Kept as \"%1\"; the next round is made around it").arg(QString::fromStdString(name)));
}

void VariationsPanel::MixClick() {
  if (round_ == 0) return;
  SoundValueTexts a, b;
  QString what;
  if (kept_.size() >= 2) {
    a = kept_[0].values;
    b = kept_[1].values;
    what = QStringLiteral("\"%1\" and \"%2\"")
               .arg(QString::fromStdString(kept_[0].name), QString::fromStdString(kept_[1].name));
  } else {
    // With fewer than two kept sounds the table's sound is mixed with the round's base, so "Mix"
    // works from the first round on.
    a = SoundValues(model_.InputGrid);
    b = base_;
    what = QStringLiteral("the current sound and round %1's base (two kept variants mix with each other)").arg(round_);
  }
  ++mixes_;
  try {
    // The first mix of a round uses index 9 and the second 10, above the variant numbers 1 to 8.
    // Each press therefore asks for another seed, yet the same round seed and the same presses
    // give the same ones.
    mix_ = MixSounds(a, b, VariantSeed(roundSeed_, kMostVariants + mixes_));
  } catch (const Error& e) {
    return ShowState(QString::fromStdString(e.what()));
  }
  if (!Put(mix_)) return;
  // The negative mark makes the tests for sounding_ > 0 choose mix_ over a variant.
  sounding_ = kMixSounds;
  soundingKept_ = false;
  ShowButtons();
  ShowState(QStringLiteral("A mix of %1 sounds").arg(what));
}

}  // namespace vexmora
