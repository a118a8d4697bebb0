#include "GridView.h"

#include "CodePageValidator.h"

#include <QHeaderView>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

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
  connect(model, &QAbstractItemModel::modelReset, this, [this] { FitColumns(0, -1, true); });
  connect(model, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& from, const QModelIndex& to) { FitColumns(from.row(), to.row(), false); });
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

void GridView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitColumns(0, -1, true);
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
  leastWidths_ = widths;
  for (size_t c = 0; c < widths.size(); ++c) setColumnHidden(static_cast<int>(c), widths[c] == 0);
  FitColumns(0, -1, true);
}

void GridView::AskForAllColumns(bool on) {
  askForAllColumns_ = on;
  updateGeometry();
}

int GridView::TextWidth(int c, int first, int last) const {
  // The margins a delegate keeps on either side of a cell's text.
  // and the grid line a cell gives up on its right.
  const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + (showGrid() ? 1 : 0);
  int widest = 0;
  if (last < 0) {
    const QString title = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    widest = QFontMetrics(horizontalHeader()->font()).horizontalAdvance(title) + margin;
    last = model_->rowCount() - 1;
  }
  const QFontMetrics plain(font());
  for (int r = first; r <= last; ++r) {
    const QModelIndex index = model_->index(r, c);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty() || columnSpan(r, c) > 1) continue;
    const QVariant font = index.data(Qt::FontRole);
    const int width = font.isValid() ? QFontMetrics(font.value<QFont>()).horizontalAdvance(text)
                                     : plain.horizontalAdvance(text);
    widest = std::max(widest, width + margin);
  }
  return widest;
}

void GridView::FitColumns(int first, int last, bool fromLeast) {
  bool widened = false;
  fitted_.resize(leastWidths_.size(), 0);
  const bool stretched = horizontalHeader()->stretchLastSection();
  int lastShown = model_->columnCount() - 1;
  while (lastShown > 0 && isColumnHidden(lastShown)) --lastShown;
  for (int c = 0; c < static_cast<int>(leastWidths_.size()) && c < model_->columnCount(); ++c) {
    if (isColumnHidden(c)) continue;
    const int text = TextWidth(c, first, last);
    const int fits = std::max(fromLeast ? leastWidths_[c] : fitted_[c], text);
    if (fits != fitted_[c]) {
      fitted_[c] = fits;
      widened = true;
    }
    // A last column stretched over the room is as wide as the header makes it.
    if (stretched && c == lastShown) continue;
    const int needs = std::max(fromLeast ? leastWidths_[c] : columnWidth(c), text);
    if (needs != columnWidth(c)) setColumnWidth(c, needs);
  }
  if (widened && askForAllColumns_) updateGeometry();
}

int GridView::ColumnsWidth() const {
  int width = 0;
  // What the texts need, not what the columns were given beyond it, so that the grid can shrink back.
  for (int c = 0; c < model_->columnCount(); ++c)
    if (!isColumnHidden(c)) width += c < static_cast<int>(fitted_.size()) ? fitted_[c] : columnWidth(c);
  return width;
}

QSize GridView::minimumSizeHint() const {
  QSize size = QTableView::minimumSizeHint();
  if (askForAllColumns_)
    size.setWidth(ColumnsWidth() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width());
  return size;
}

QSize GridView::sizeHint() const {
  QSize size = QTableView::sizeHint();
  if (askForAllColumns_) size.setWidth(std::max(size.width(), minimumSizeHint().width()));
  return size;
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
