/*
 * Lays out a grid over the clean-up list beside its button, at fixed positions, with the value
 * column as the only one open to typing.
 */
#include "CleanUpPage.h"

#include "ListTables.h"
#include "Look.h"

namespace vexmora {

CleanUpPage::CleanUpPage(Table& cleanUpList, QWidget* parent) : QWidget(parent) {
  auto* model = new TableModel(cleanUpList, this);
  model->SetEditableColumns({CleanCol::Inp});
  cleangrid = new GridView(model, this);
  cleangrid->setObjectName(QStringLiteral("cleangrid"));
  cleangrid->setGeometry(8, 8, 376, 497);
  cleangrid->SetColumnWidths({0, 110, 98, 32, 110});
  cleangrid->SetRowHeight(18);
  cleangrid->setFont(ListFont(11));
  cleangrid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  delegate_ = new EditCellDelegate(cleangrid);
  // This has to be the column the model opens for editing. Qt's views take no ownership of a
  // delegate set this way.
  cleangrid->setItemDelegateForColumn(CleanCol::Inp, delegate_);

  Button4 = new QPushButton(QStringLiteral("CleanUp"), this);
  Button4->setObjectName(QStringLiteral("Button4"));
  Button4->setGeometry(392, 8, 90, 25);
}

}  // namespace vexmora
