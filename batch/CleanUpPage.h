#pragma once
// The "CleanUp" page: the clean-up list and the button that applies it.

#include <QPushButton>
#include <QWidget>

#include "EditCellDelegate.h"
#include "GridView.h"
#include "Table.h"

namespace vexmora {

class CleanUpPage : public QWidget {
  Q_OBJECT
 public:
  CleanUpPage(Table& cleanUpList, QWidget* parent = nullptr);

  EditCellDelegate* cellDelegate() const { return delegate_; }

  GridView* cleangrid;
  QPushButton* Button4;  // "CleanUp"

 private:
  EditCellDelegate* delegate_;
};

}  // namespace vexmora
