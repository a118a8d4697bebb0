#pragma once
// The "CleanUp" page: the clean-up list and the button that applies it.

#include <QPushButton>
#include <QWidget>

#include "GridView.h"
#include "Table.h"

namespace vexmora {

class CleanUpPage : public QWidget {
  Q_OBJECT
 public:
  CleanUpPage(Table& cleanUpList, QWidget* parent = nullptr);

  GridView* cleangrid;
  QPushButton* Button4;  // "CleanUp"
};

}  // namespace vexmora
