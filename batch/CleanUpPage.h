#pragma once
// The "CleanUp" page: the clean-up list and the button that applies it.

#include <QPushButton>
#include <QWidget>
#include <string>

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
  // The current entry's "Inp" as last accepted: a value the key check refuses gives way to it.
  std::string acceptedInp;

 private:
  EditCellDelegate* delegate_;
};

}  // namespace vexmora
