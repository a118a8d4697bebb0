#pragma once
// A grid of 8-bit text cells addressed by (column, row), with an optional background and
// text colour per row. It is the data of every list in the program; views observe it.
// The table counts as wide as its widest row, but a row stores only what it holds: its
// first columns up to the last that holds text, and beyond them only the cells with text.
// A line of a million TABs costs nothing but the count.

#include <optional>
#include <string>
#include <vector>

#include "Colour.h"

namespace vexmora {

// Told about every change of a table, so that a view can follow it.
class TableListener {
 public:
  virtual ~TableListener() = default;
  virtual void CellChanged(int col, int row) = 0;
  virtual void RowsInserted(int first, int count) = 0;
  virtual void RowsRemoved(int first, int count) = 0;
  virtual void ColumnsInserted(int first, int count) = 0;
  virtual void ColumnsRemoved(int first, int count) = 0;
  virtual void RowColoursChanged(int row) = 0;
  // Everything may have changed (the table was assigned a new content).
  virtual void TableReset() = 0;
};

class Table {
 public:
  // A table has at least one row and one column.
  explicit Table(int cols = 1, int rows = 1);

  // Copies hold the cells and colours; listeners stay with the original.
  Table(const Table& other);
  Table& operator=(const Table& other);

  int RowCount() const { return static_cast<int>(rows_.size()); }
  int ColCount() const { return cols_; }
  int LastRow() const { return RowCount() - 1; }

  // Grows or shrinks; counts below 1 are raised to 1.
  void SetRowCount(int rows);
  void SetColCount(int cols);

  // Reading outside the table gives the empty text; writing outside it is ignored.
  const std::string& Cell(int col, int row) const;
  void SetCell(int col, int row, std::string text);
  bool Contains(int col, int row) const;

  void AppendRow();
  // Inserts an empty row before `row`; a row beyond the last appends.
  void InsertRow(int row);
  // Deletes `row` when it exists and the table keeps at least one row.
  void DeleteRow(int row);

  // Row colours; a row without one shows the view's own colours.
  std::optional<WinColour> RowBackground(int row) const;
  std::optional<WinColour> RowTextColour(int row) const;
  void SetRowBackground(int row, WinColour colour);
  void SetRowTextColour(int row, WinColour colour);

  void AddListener(TableListener* listener);
  void RemoveListener(TableListener* listener);

 private:
  // Every list of the program fits in the first columns, read as fast as an array; only
  // a file with longer lines puts cells beyond them.
  static constexpr int kFirstColumns = 64;

  struct FarCell {
    int col;
    std::string text;  // never empty
  };
  struct Row {
    std::vector<std::string> first;  // columns 0 up to at least the last one with text
    std::vector<FarCell> far;        // cells with text from kFirstColumns on, by column
    std::optional<WinColour> background;
    std::optional<WinColour> text;
  };

  // Index of the far cell of `col` in `row`, or of where it would go.
  static size_t FarPosition(const Row& row, int col);
  void Changed(int col, int row);

  template <typename F>
  void Notify(F&& f) {
    for (TableListener* l : listeners_) f(*l);
  }

  int cols_;
  std::vector<Row> rows_;
  std::vector<TableListener*> listeners_;
};

}  // namespace vexmora
