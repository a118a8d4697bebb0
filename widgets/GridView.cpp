#include "GridView.h"

#include "CodePageValidator.h"

#include <QHeaderView>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "QtText.h"

namespace vexmora {

GridView::GridView(TableModel* model, QWidget* parent) : QTableView(parent), model_(model) {
  setModel(model);
  SetSelectionColouring(true);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Columns start at their given widths; the user may widen one whose texts are cut.
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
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

// A cell's text goes into a Windows-1252 table file: its editor refuses what that cannot hold.
class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return CodePageValidator::OnCellEditor(QStyledItemDelegate::createEditor(parent, option, index));
  }
};

// Paints selected cells in their row's colours, framed.
class PlainSelectionDelegate : public CellDelegate {
 public:
  using CellDelegate::CellDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    GridView::PaintPlain(*this, painter, option, index);
  }
};

}  // namespace

void GridView::PaintPlain(const QStyledItemDelegate& delegate, QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) {
  QStyleOptionViewItem plain(option);
  plain.state &= ~QStyle::State_Selected;
  // Not virtually: the delegate's own paint is what calls this.
  delegate.QStyledItemDelegate::paint(painter, plain, index);
  if (!(option.state & QStyle::State_Selected)) return;
  painter->save();
  painter->setPen(QPen(Qt::white, 2));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
  painter->restore();
}

bool GridView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
    // The cell's text area: the item's rectangle less the margins a delegate keeps.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int room = visualRect(index).width() - 2 * margin;
    if (!text.isEmpty() && QFontMetrics(font()).horizontalAdvance(text) > room)
      QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
    else
      QToolTip::hideText();
    return true;
  }
  if (event->type() == QEvent::ContextMenu) {
    auto* menu = static_cast<QContextMenuEvent*>(event);
    if (menu->reason() == QContextMenuEvent::Mouse) TakeCellAt(menu->pos());
  }
  return QTableView::viewportEvent(event);
}

void GridView::TakeCellAt(const QPoint& pos) {
  const QModelIndex index = indexAt(pos);
  if (!index.isValid() || index == currentIndex()) return;
  if (selectionModel()->isSelected(index))
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  else
    setCurrentIndex(index);
}

void GridView::SetSelectionColouring(bool on) {
  if (on)
    setItemDelegate(new CellDelegate(this));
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
