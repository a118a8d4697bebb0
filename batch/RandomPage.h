#pragma once
// The "Random" page: the group tree over the random list, the category boxes on their
// inner tabs, the two randomize buttons and the spread box.

#include <QPushButton>
#include <QSpinBox>
#include <QWidget>
#include <array>

#include "CategoryBoxes.h"
#include "CategoryCheckBox.h"
#include "EditCellDelegate.h"
#include "GridView.h"
#include "GroupTree.h"
#include "MultiRowTabWidget.h"
#include "Table.h"

namespace vexmora {

class RandomPage : public QWidget {
  Q_OBJECT
 public:
  RandomPage(Table& randomList, QWidget* parent = nullptr);

  // The inner page with the given tab caption.
  QWidget* Tab(const char* caption) const;
  // CheckBox1 .. CheckBox26 by tag.
  CategoryCheckBox* Box(int tag) const { return boxes_[tag - 1]; }
  // The list's cell editor, which writes every change into the cell at once.
  EditCellDelegate* cellDelegate() const { return delegate_; }

  GroupTree* DatTree2;
  GridView* RndGrid;
  QPushButton* Button3;  // "RND List"
  QPushButton* Button2;  // "RND In"
  QSpinBox* spcmd;
  MultiRowTabWidget* PageControl1;

 private:
  std::array<CategoryCheckBox*, 26> boxes_{};
  EditCellDelegate* delegate_;
};

}  // namespace vexmora
