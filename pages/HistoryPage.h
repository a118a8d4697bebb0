#pragma once
// The "History" page: every sound a command made, newest first, kept beside the sounds and
// brought back at the next start. Choosing an entry, "Back" or "Forward" makes the edit table
// hold its values and sends only the parameters that differ from what the instrument holds;
// the chosen entry follows the one the editor holds (">").
// An entry can be starred (the bound never drops it), renamed, and saved as a sound file.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "PageHost.h"
#include "ProgramModel.h"
#include "SoundCompare.h"
#include "SoundHistory.h"

namespace vexmora {

class HistoryPage : public QWidget {
  Q_OBJECT
 public:
  // A change is written this long after it, so that a run of commands is one write.
  static constexpr int kSaveDelayMs = 1000;

  HistoryPage(ProgramModel& model, PageHost& host, QWidget* parent = nullptr);
  // Writes what is not saved yet.
  ~HistoryPage() override;

  // Reads mySounds/History.vxh; a file that does not check is set aside and said in the error box.
  void Load();
  // Neither reads nor writes the history file from now on: the tables it was kept against do not
  // pass the data check, and a history read against them would be set aside as damaged.
  void LeaveFileAlone();
  // The sound the editor holds now is the one this run started with: its first command keeps
  // it as "Start" where the history stands on another, and edits are told from it.
  void BeginRun();
  // Before a command that changes many values: the sound as it stands, if it is not the
  // entry the history stands on, is kept as "Edits".
  void BeforeCommand();
  // After it: the sound it made, under its name.
  void CommandDone(const std::string& name);

  void BackClick();
  void ForwardClick();
  // The entry at `index`, newest first.
  void Recall(int index);
  void StarClick();
  void RenameClick();
  // Writes the chosen entry as mySounds/NAME.vxf, asking before it overwrites.
  void SaveAsSoundClick();
  // Marks the chosen entry as the sound "Compare" switches to, or clears the mark on it.
  void MarkBClick();
  // Writes the history file now.
  void SaveNow();

  // The category "Save As Sound" writes: the one the "Sound Spec" page shows.
  void SetCategorySource(std::function<std::string()> category) { category_ = std::move(category); }

  const SoundHistory& History() const { return history_; }
  // The Listen page's comparison: kept here, where every command ends it and edits are told.
  SoundCompare& Compare() { return compare_; }
  // After toggling or marking: the list shows the mark anew.
  void ShowCompare() { Show(); }
  std::filesystem::path File() const;

  QListWidget* HistoryList;
  QPushButton* BackCmd;
  QPushButton* ForwardCmd;
  QPushButton* StarCmd;
  QLineEdit* NameEdit;
  QPushButton* RenameCmd;
  QPushButton* SaveAsCmd;
  QPushButton* MarkBCmd;
  QSpinBox* BoundSpin;  // how many entries are kept besides the starred ones, kept between runs
  QLabel* HistoryStatus;

 signals:
  // Back, Forward or a recall sent the rows that differ: a command's messages are all queued.
  void soundSent();
  // The list shows the history anew: an entry added, dropped, starred or renamed, or the
  // position moved; the other pages' choosers of entries follow it.
  void historyShown();
  // A command made another sound the current one while comparing.
  void comparisonEnded();

 private:
  void LayOut(QLabel* boundLabel);
  // Makes the edit table hold `values` and sends the rows that differ, in row order.
  void Go(const HistoryValues& values);
  void Show();
  // The list: the new entries added on top while the history only grew, else made anew.
  void ShowEntries();
  QString EntryText(size_t stored) const;
  void Changed();
  void EndComparison();
  int ChosenIndex() const;

  ProgramModel& model_;
  PageHost& host_;
  QString boundNote_;  // a saved bound that could not be taken, said until the first change; before history_
  SoundHistory history_;
  SoundCompare compare_;
  std::function<std::string()> category_;
  QTimer saveTimer_;
  bool unsaved_ = false;
  bool saveFailed_ = false;  // said once until a save works again
  bool leaveFileAlone_ = false;
  // What the list shows: the entries (stored places 0 to shownCount_ - 1), the history's
  // reshapes then, and the stored place marked as the position.
  size_t shownCount_ = 0;
  std::optional<size_t> shownReshapes_;
  std::optional<size_t> shownPosition_;
  std::optional<size_t> shownMark_;  // the stored place marked as B
};

}  // namespace vexmora
