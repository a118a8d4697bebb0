/*
 * Builds a tree from a flat list of levelled nodes and, after a key or mouse release, moves the
 * linked grid to the row that `findRow_` gives for the selected node.
 */
#include "GroupTree.h"

#include <QPalette>

#include "Look.h"
#include "QtText.h"

namespace vexmora {

GroupTree::GroupTree(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setIndentation(19);
  setRootIsDecorated(true);
  setUniformRowHeights(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFont(ListFont(11));
  ApplyListLook(this);
  // The selection shows only while the tree has the focus.
  QPalette p = palette();
  p.setColor(QPalette::Inactive, QPalette::Highlight, ToQColor(kListBackground));
  p.setColor(QPalette::Inactive, QPalette::HighlightedText, ToQColor(kListText));
  setPalette(p);
}

void GroupTree::AddNode(int level, const std::string& text) {
  // Cutting the list to `level` entries leaves the node's ancestors, its parent last. After levels
  // 0 and 1, another 1 cuts two entries to one and hangs under the 0. A level may be at most one
  // deeper than the node before it.
  parents_.resize(static_cast<size_t>(level));
  QTreeWidgetItem* item = parents_.empty() ? new QTreeWidgetItem(this) : new QTreeWidgetItem(parents_.back());
  item->setText(0, ToQString(text));
  item->setSizeHint(0, QSize(0, 16));
  parents_.push_back(item);
}

void GroupTree::ScrollToGroup() {
  QTreeWidgetItem* item = currentItem();
  if (!item || !item->isSelected() || !grid_ || !findRow_) return;
  const int row = findRow_(FromQString(item->text(0)));
  if (row < 0) return;
  grid_->SetTopRow(row);
  emit scrolled();
}

void GroupTree::keyReleaseEvent(QKeyEvent* event) {
  QTreeWidget::keyReleaseEvent(event);
  ScrollToGroup();
}

void GroupTree::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  ScrollToGroup();
}

}  // namespace vexmora
