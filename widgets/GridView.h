#pragma once
// A list grid: a QTableView over a TableModel with the program's look (dark grey cells,
// silver text, selected cell silver on black text), given column widths that the user may
// widen, and a fixed row height.

#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

#include "TableModel.h"

namespace vexmora {

class GridView : public QTableView {
  Q_OBJECT
 public:
  GridView(TableModel* model, QWidget* parent = nullptr);

  TableModel* tableModel() const { return model_; }

  // The least width of each column (0 hides it). A column is as wide as its widest text, its
  // title's or a cell's, and grows when a cell's new text needs more.
  void SetColumnWidths(const std::vector<int>& widths);
  // The grid asks its layout for room for all its columns, so that it never scrolls sideways.
  void AskForAllColumns(bool on);
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;
  void SetRowHeight(int height);
  // Off: the current cell keeps its row's colours instead of silver on black, framed so that
  // it is still plain to see.
  void SetSelectionColouring(bool on);
  // Paints a cell in its row's colours, with the frame of the current cell if it is selected.
  static void PaintPlain(const QStyledItemDelegate& delegate, QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index);
  // Scrolls so that table row `row` is the top visible row, without selecting it.
  void SetTopRow(int row);
  // Table row of the top visible row.
  int TopRow() const;
  // Table row and column of the current cell, or -1 without one.
  int CurrentTableRow() const;

 protected:
  // A text that its column cuts shows whole as the cell's tool tip. A right click makes the
  // cell under the pointer current before a pop-up menu opens, so that its items act on it.
  bool viewportEvent(QEvent* event) override;
  // Another font measures the texts again.
  void changeEvent(QEvent* event) override;

 private:
  // Makes the cell at `pos` current; one inside the selection keeps the selection whole.
  void TakeCellAt(const QPoint& pos);
  // What column `c` needs for the texts of rows first..last (all rows when last < 0).
  int TextWidth(int c, int first, int last) const;
  void FitColumns(int first, int last, bool fromLeast);
  int ColumnsWidth() const;

  TableModel* model_;
  std::vector<int> leastWidths_;
  std::vector<int> fitted_;  // what each column's texts need, at least its least width
  bool askForAllColumns_ = false;
};

}  // namespace vexmora
