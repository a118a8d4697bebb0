#pragma once
// The "MIDI" page: the device list and "Connect Midi". The definition table, the option
// lists and the capture table live here as grids that are never shown.

#include <QCheckBox>
#include <QComboBox>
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
  GridView* Datagrid;
  GridView* OptGrid;
  GridView* SyxGrid;
};

}  // namespace vexmora
