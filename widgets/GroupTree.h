#pragma once
// A group tree: a fixed outline in a tree view, and the scroll of its table to the row of the
// selected node when the user clicks or releases a key in it.

#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "GridView.h"

namespace vexmora {

class GroupTree : public QTreeWidget {
  Q_OBJECT
 public:
  explicit GroupTree(QWidget* parent = nullptr);

  // The outline, in order: each node has a `level` (0 at the top) and a `text`. The tree
  // starts collapsed.
  template <typename Nodes>
  void Fill(const Nodes& nodes) {
    for (const auto& node : nodes) AddNode(node.level, node.text);
    collapseAll();
  }
  // The table this tree scrolls, and how it finds the row a node's text stands for (-1: none).
  void SetTarget(GridView* grid, std::function<int(const std::string&)> findRow) {
    grid_ = grid;
    findRow_ = std::move(findRow);
  }
  // Sets the table's top row to the row the selected node stands for.
  void ScrollToGroup();

 signals:
  // The table was scrolled to a group.
  void scrolled();

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void AddNode(int level, const std::string& text);

  std::vector<QTreeWidgetItem*> parents_;  // the last node of each level while filling
  GridView* grid_ = nullptr;
  std::function<int(const std::string&)> findRow_;
};

}  // namespace vexmora
