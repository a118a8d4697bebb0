#pragma once
// A group tree: the fixed outline in a tree view, and the scroll of its table to the row of
// the selected node when the user clicks or releases a key in it.

#include <QTreeWidget>
#include <vector>

#include "GridView.h"
#include "GroupOutline.h"

namespace vexmora {

class GroupTree : public QTreeWidget {
  Q_OBJECT
 public:
  GroupTree(const std::vector<OutlineNode>& outline, QWidget* parent = nullptr);

  // The table this tree scrolls, and the column whose texts it compares.
  void SetTarget(GridView* grid, int column) {
    grid_ = grid;
    column_ = column;
  }
  // Sets the table's top row to the last row that carries the selected node's text.
  void ScrollToGroup();

 signals:
  // The table was scrolled to a group.
  void scrolled();

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  GridView* grid_ = nullptr;
  int column_ = 0;
};

}  // namespace vexmora
