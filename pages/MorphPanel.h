#pragma once
// The "Morph" section of the Listen page: a slider from the sound the editor held when the
// morph began (0 %) to a second sound, a history entry or a sound file (100 %). Each position
// puts the morphed sound on the instrument, only the rows that differ sent; letting go of the
// slider (or a pause after keys) keeps it as a history entry, "Morph 40 %".

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <chrono>
#include <optional>
#include <string>

#include "HistoryPage.h"
#include "PageHost.h"
#include "ProgramModel.h"

namespace vexmora {

class MorphPanel : public QGroupBox {
  Q_OBJECT
 public:
  // After a key or a click beside the handle, the position is kept once it rests this long.
  static constexpr int kSettleMs = 500;

  MorphPanel(ProgramModel& model, PageHost& host, HistoryPage& history, QWidget* parent = nullptr);

  // The history entry at `index` (newest first) as the second sound.
  void ChooseEntry(int index);
  // "Sound File...": a sound file as the second sound, read as a load reads it.
  void ChooseFileClick();
  // The position reached becomes a history entry; nothing when it is kept already.
  void Keep();

  QComboBox* EntryCombo;     // the history's entries, newest first
  QPushButton* SoundFileCmd;  // "Sound File..."
  QSlider* MorphSlider;      // 0 to 100 %
  QLabel* PositionLabel;     // "40 %"
  QLabel* EndsLabel;         // what the two ends are

 private:
  // What tells a command or a recall of another page from the morph's own entries.
  struct HistoryMark {
    size_t count = 0;
    std::optional<size_t> position;
    HistoryClock::time_point newest{};
    friend bool operator==(const HistoryMark&, const HistoryMark&) = default;
  };
  HistoryMark MarkNow() const;
  void Move(int percent);
  void SetSecond(HistoryValues values, const QString& name);
  // The next move starts a new morph from the sound the editor holds then, at 0 %.
  void StartAnew();
  void ShowEntries();
  void ShowEnds();

  ProgramModel& model_;
  PageHost& host_;
  HistoryPage& history_;
  std::optional<HistoryValues> first_;   // the left end, taken at the morph's first move
  std::optional<HistoryValues> second_;  // the right end
  QString secondName_;
  // The entry the combo box shows as the second sound (time and name), when it is one.
  std::optional<std::pair<HistoryClock::time_point, std::string>> secondEntry_;
  bool unkept_ = false;  // the instrument holds a position not yet kept in the history
  HistoryValues put_;    // the sound the last position put on the instrument
  bool ownStep_ = false;  // the history changes by the morph's own BeforeManyValues or CommandDone
  HistoryMark mark_;
  QTimer settle_;
};

}  // namespace vexmora
