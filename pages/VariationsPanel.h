#pragma once
// The "Variations" section of the Listen page: a round of variants of the current sound
// ("RND %" over the random list into copies, nothing written to the list), keys 1..N that
// put one on the instrument and play it, "Keep" that makes the one sounding a history entry
// and the next round's base, and "Mix" of two kept sounds.

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <deque>
#include <vector>

#include "PageHost.h"
#include "ProgramModel.h"
#include "Variations.h"

namespace vexmora {

class VariationsPanel : public QGroupBox {
  Q_OBJECT
 public:
  static constexpr int kMostVariants = 8;

  // The keys 1..N are the page's: `page` is the Listen page the panel sits on.
  VariationsPanel(ProgramModel& model, PageHost& host, QWidget* page);

  // A round around the current sound; the seed typed into SeedEdit, else a new one.
  void VariationsClick();
  // Variant k (1..N) on the instrument, the rows that differ sent, then the test note.
  void PlayVariant(int k);
  void KeepClick();
  void MixClick();

  const std::vector<SoundValueTexts>& Variants() const { return variants_; }
  int Round() const { return round_; }

  QSpinBox* CountSpin;
  QSpinBox* PercentSpin;
  QLineEdit* SeedEdit;
  QPushButton* VariationsCmd;
  QPushButton* VariantCmds[kMostVariants];
  QPushButton* KeepCmd;
  QPushButton* MixCmd;
  QLabel* StateLabel;  // the round, which variant sounds, what was kept and mixed

 private:
  struct Kept {
    std::string name;
    SoundValueTexts values;
  };
  static constexpr int kMixSounds = -1;
  // Puts `values` on the instrument, sending the rows that differ, and plays them.
  bool Put(const SoundValueTexts& values);
  void ShowState(const QString& text);
  void ShowButtons();

  ProgramModel& model_;
  PageHost& host_;
  SoundValueTexts base_;   // the round's base
  SoundValueTexts held_;   // the editor's sound before the round's first variant sounded
  SoundValueTexts home_;   // what the next round continues from: the base, or the last kept
  std::vector<SoundValueTexts> variants_;
  SoundValueTexts mix_;
  int round_ = 0;          // 0 before the first round
  uint32_t roundSeed_ = 0;
  int mixes_ = 0;          // the mixes of this round, each its own seed
  int sounding_ = 0;       // the variant sounding, kMixSounds for the mix, 0 for none
  bool soundingKept_ = false;
  std::deque<Kept> kept_;  // the last two kept
  QButtonGroup variantGroup_;
};

}  // namespace vexmora
