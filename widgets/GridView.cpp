#include "GridView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPalette>
#include <QStyledItemDelegate>

#include "QtText.h"

namespace vexmora {

GridView::GridView(TableModel* model, QWidget* parent) : QTableView(parent), model_(model) {
  setModel(model);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setTabKeyNavigation(true);
  setWordWrap(false);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

  QPalette p = palette();
  p.setColor(QPalette::Base, ToQColor(kListBackground));
  p.setColor(QPalette::Window, ToQColor(kListBackground));
  p.setColor(QPalette::Text, ToQColor(kListText));
  p.setColor(QPalette::Highlight, ToQColor(kListText));
  p.setColor(QPalette::HighlightedText, ToQColor(kBlack));
  setPalette(p);
}

namespace {

// Paints selected cells as if they were not, so the current cell keeps its row's colours.
class PlainSelectionDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, plain, index);
  }
};

}  // namespace

void GridView::SetSelectionColouring(bool on) {
  if (on)
    setItemDelegate(new QStyledItemDelegate(this));
  else
    setItemDelegate(new PlainSelectionDelegate(this));
}

void GridView::SetColumnWidths(const std::vector<int>& widths) {
  for (size_t c = 0; c < widths.size(); ++c) {
    setColumnWidth(static_cast<int>(c), widths[c]);
    setColumnHidden(static_cast<int>(c), widths[c] == 0);
  }
}

void GridView::SetRowHeight(int height) {
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(height);
}

void GridView::SetTopRow(int row) {
  // scrollTo ignores an index in a hidden column, so aim at the first one shown.
  int col = 0;
  while (col < model_->columnCount() - 1 && isColumnHidden(col)) ++col;
  QModelIndex i = model_->index(model_->ModelRow(row), col);
  if (!i.isValid()) return;
  // The scroll range follows the rows only once the view has laid them out.
  updateGeometries();
  scrollTo(i, QAbstractItemView::PositionAtTop);
}

int GridView::TopRow() const { return model_->TableRow(rowAt(0)); }

int GridView::CurrentTableRow() const {
  QModelIndex i = currentIndex();
  return i.isValid() ? model_->TableRow(i.row()) : -1;
}

}  // namespace vexmora

namespace vexmora {

void GridView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && !rightClickMoves_) {
    event->accept();
    return;
  }
  QTableView::mousePressEvent(event);
}

}  // namespace vexmora
