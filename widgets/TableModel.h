#pragma once
// Shows a core Table in a QTableView. Row 0 of the table is the header row and becomes the
// view's horizontal header; model row m is table row m + 1. The model follows every change
// of the table through its listener, so the table stays the one data of the list.
// The model shows the columns the table has when the model is made, the list's own: a file
// line with more fields widens the table, which keeps and saves them, but not the grid.

#include <QAbstractTableModel>
#include <QIcon>
#include <functional>
#include <map>
#include <vector>

#include "Colour.h"
#include "Table.h"

namespace vexmora {

class TableModel : public QAbstractTableModel, private TableListener {
  Q_OBJECT
 public:
  explicit TableModel(Table& table, QObject* parent = nullptr);
  ~TableModel() override;

  Table& table() { return table_; }
  int TableRow(int modelRow) const { return modelRow + 1; }
  int ModelRow(int tableRow) const { return tableRow - 1; }

  // Columns whose cells the user may type in.
  void SetEditableColumns(std::vector<int> columns);
  // The colours of rows that have none of their own.
  void SetDefaultColours(WinColour background, WinColour text);
  // A column-wide text colour that wins over the row's (a red flag column, say).
  void SetColumnTextColour(int col, WinColour colour);
  // A mark on a table row: `icon` before its first cell and `tip` over each of its cells.
  void SetRowMark(int tableRow, const QIcon& icon, const QString& tip);
  void ClearRowMark(int tableRow);
  void ClearRowMarks();
  bool HasRowMark(int tableRow) const { return marks_.count(tableRow) > 0; }
  // A tip of each row's own over its cells, below the mark's tip where the row has one; an
  // empty text is none.
  void SetRowTips(std::function<QString(int tableRow)> tips) { rowTips_ = std::move(tips); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  void CellChanged(int col, int row) override;
  void RowsInserted(int first, int count) override;
  void RowsRemoved(int first, int count) override;
  void ColumnsInserted(int first, int count) override;
  void ColumnsRemoved(int first, int count) override;
  void RowColoursChanged(int row) override;
  void TableReset() override;

  bool IsEditable(int col) const;

  Table& table_;
  const int columns_;
  std::vector<int> editable_;
  WinColour background_ = kListBackground;
  WinColour text_ = kListText;
  std::vector<std::pair<int, WinColour>> columnText_;
  struct RowMark {
    QIcon icon;
    QString tip;
  };
  std::map<int, RowMark> marks_;
  std::function<QString(int)> rowTips_;
  void MarkChanged(int tableRow);
};

}  // namespace vexmora
