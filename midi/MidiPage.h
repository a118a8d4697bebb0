#pragma once
// The "MIDI" page: the device list and "Connect Midi", what the output is doing, and the
// capture table with its authoring commands. The definition table and the option lists live
// here as grids that are never shown.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "GridView.h"
#include "Table.h"

namespace vexmora {

class MidiPage : public QWidget {
  Q_OBJECT
 public:
  MidiPage(Table& definitions, Table& optionLists, Table& captureTable, QWidget* parent = nullptr);

  QComboBox* DevCombo;
  QCheckBox* ConnectChk;
  QLabel* MidiStatus;
  QLabel* MidiPace;
  GridView* Datagrid;
  GridView* OptGrid;
  GridView* SyxGrid;
  QPushButton* AddCmd;
  QPushButton* InsCmd;
  QPushButton* DelCmd;
  QPushButton* Scmd;
  QPushButton* Lcmd;
  QPushButton* Loading;
  QPushButton* Button7;
};

}  // namespace vexmora
