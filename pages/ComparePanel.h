#pragma once
// The "Compare" section of the Listen page: "Compare" switches the instrument between the
// sound the editor holds (A) and the one marked "B" on the History page, or else the sound
// before the last command, sending only the rows that differ, then the test note. A line says
// which one sounds; a command on any page ends the comparison.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include "HistoryPage.h"
#include "PageHost.h"
#include "ProgramModel.h"

namespace vexmora {

class ComparePanel : public QGroupBox {
  Q_OBJECT
 public:
  ComparePanel(ProgramModel& model, PageHost& host, HistoryPage& history, QWidget* parent = nullptr);

  // Begins the comparison or switches to the other sound; without a B says so and sends nothing.
  void CompareClick();

  QPushButton* CompareCmd;
  QLabel* SoundingLabel;  // "A sounds: NAME" / "B sounds: NAME", empty while not comparing

 signals:
  // What the main window's indicator shows: "A" or "B" while comparing, empty once it ended.
  void soundingChanged(const QString& side);

 private:
  void ShowSounding();

  ProgramModel& model_;
  PageHost& host_;
  HistoryPage& history_;
};

}  // namespace vexmora
