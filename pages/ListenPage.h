#pragma once
// The "Listen" page: working by ear. Its sections put whole sounds on the instrument, sending
// only the rows that differ from what it holds, and play the test note: comparing two sounds,
// variations to choose from, and a morph between two sounds.

#include <QVBoxLayout>
#include <QWidget>

#include "ComparePanel.h"
#include "HistoryPage.h"
#include "MorphPanel.h"
#include "PageHost.h"
#include "ProgramModel.h"
#include "VariationsPanel.h"

namespace vexmora {

class ListenPage : public QWidget {
  Q_OBJECT
 public:
  // The history gives the sounds to compare and morph with, and keeps what the user keeps.
  ListenPage(ProgramModel& model, PageHost& host, HistoryPage& history, QWidget* parent = nullptr);

  ComparePanel* Compare;
  VariationsPanel* Variations;
  MorphPanel* Morph;

 private:
  ProgramModel& model_;
  PageHost& host_;
  HistoryPage& history_;
  QVBoxLayout* sections_;
};

}  // namespace vexmora
