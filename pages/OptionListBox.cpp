/*
 * Keeps the marked value apart from what the user picks. MarkValue sets the mark from outside and
 * emits nothing; the mouse and key handlers let QListWidget do its work first and emit chosen on
 * the release. The chosen signal does not move the bold mark: that waits for the next MarkValue.
 */
#include "OptionListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace vexmora {

OptionListBox::OptionListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  // The names are as wide as the list asks for: it never scrolls sideways.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void OptionListBox::SetNames(const QStringList& names) {
  // Reset before the items go, as the old index would point into the new names.
  marked_ = -1;
  clear();
  addItems(names);
  clearSelection();
  setCurrentRow(-1);
  // The size hints depend on the names, so the layout has to ask for them again.
  updateGeometry();
}

void OptionListBox::MarkValue(int index) {
  if (index < 0 || index >= count()) index = -1;
  // For -1, item() gives null and nothing is restored. Marking the same row twice works, since the
  // bold font is set again below.
  if (QListWidgetItem* old = item(marked_)) old->setFont(font());
  marked_ = index;
  QListWidgetItem* now = item(index);
  if (!now) {
    clearSelection();
    return;
  }
  QFont bold = font();
  bold.setBold(true);
  now->setFont(bold);
  setCurrentItem(now, QItemSelectionModel::ClearAndSelect);
  scrollToItem(now, QAbstractItemView::PositionAtCenter);
}

int OptionListBox::NamesWidth() const {
  QFont bold = font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  int widest = 0;
  for (int i = 0; i < count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(item(i)->text()));
  // The item's margins on either side of its text.
  const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  return widest + margin + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

QSize OptionListBox::minimumSizeHint() const {
  QSize size = QListWidget::minimumSizeHint();
  size.setWidth(std::max(size.width(), NamesWidth()));
  return size;
}

QSize OptionListBox::sizeHint() const {
  QSize size = QListWidget::sizeHint();
  size.setWidth(std::max(size.width(), NamesWidth()));
  return size;
}

void OptionListBox::mousePressEvent(QMouseEvent* event) {
  const QModelIndex at = indexAt(event->position().toPoint());
  pressedRow_ = at.isValid() ? at.row() : -1;
  QListWidget::mousePressEvent(event);
}

void OptionListBox::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  const QModelIndex at = indexAt(event->position().toPoint());
  const int released = at.isValid() ? at.row() : -1;
  // Press on row 2 and release on row 5 emits nothing. The exchange also forgets the press, so a
  // release without one emits nothing.
  const int pressed = std::exchange(pressedRow_, -1);
  if (released >= 0 && released == pressed) emit chosen(released);
}

void OptionListBox::keyPressEvent(QKeyEvent* event) {
  const int before = currentRow();
  QListWidget::keyPressEvent(event);
  // Only noted here; the release emits once, for the row selected by then.
  if (currentRow() != before && currentRow() >= 0) keyMoved_ = true;
}

void OptionListBox::keyReleaseEvent(QKeyEvent* event) {
  QListWidget::keyReleaseEvent(event);
  if (!std::exchange(keyMoved_, false)) return;
  const int selected = SelectedIndex();
  if (selected >= 0) emit chosen(selected);
}

}  // namespace vexmora
