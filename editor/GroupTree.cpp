/*
 * Builds a collapsed tree from a flat outline of levels and texts, then turns each key or mouse
 * release into a scroll of the target table. Until SetTarget has supplied a table, releases scroll
 * nothing.
 */
#include "GroupTree.h"

#include <QPalette>

#include "GroupNavigation.h"
#include "Look.h"
#include "QtText.h"

namespace vexmora {

GroupTree::GroupTree(const std::vector<OutlineNode>& outline, QWidget* parent) : QTreeWidget(parent) {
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

  std::vector<QTreeWidgetItem*> parents;
  for (const OutlineNode& node : outline) {
    // Cuts the path back to the node's ancestors: after levels 0, 1, 2, a node of level 1 keeps
    // only the level 0 item. A level may exceed the previous one by at most 1, or the path would
    // hold null parents.
    parents.resize(static_cast<size_t>(node.level));
    QTreeWidgetItem* item = parents.empty() ? new QTreeWidgetItem(this) : new QTreeWidgetItem(parents.back());
    item->setText(0, ToQString(node.text));
    item->setSizeHint(0, QSize(0, 16));
    parents.push_back(item);
  }
  collapseAll();
}

void GroupTree::ScrollToGroup() {
  QTreeWidgetItem* item = currentItem();
  if (!item || !item->isSelected() || !grid_) return;
  const int row = FindGroupRow(grid_->tableModel()->table(), column_, FromQString(item->text(0)));
  if (row < 0) return;
  grid_->SetTopRow(row);
  emit scrolled();
}

void GroupTree::keyReleaseEvent(QKeyEvent* event) {
  // The base class goes first, so that the scroll sees the selection this key made.
  QTreeWidget::keyReleaseEvent(event);
  ScrollToGroup();
}

void GroupTree::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  ScrollToGroup();
}

}  // namespace vexmora
