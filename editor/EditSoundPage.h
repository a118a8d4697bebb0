#pragma once
// The "Edit Sound" page: the group tree over the edit table, the option list or the knob
// for the current row, and the three envelope plots above them.

#include <QChartView>
#include <QDial>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QWidget>

#include "GridView.h"
#include "Table.h"

namespace vexmora {

class EditSoundPage : public QWidget {
  Q_OBJECT
 public:
  EditSoundPage(Table& editTable, QWidget* parent = nullptr);

  QTreeWidget* DatTree;
  GridView* InputGrid;
  QListWidget* OptBox;
  QDial* Knob1;
  QLabel* PosLbl;
  QChartView* XYG;
  QChartView* XYG2;
  QChartView* Xyg3;
};

}  // namespace vexmora
