#include "Table.h"

#include <algorithm>

namespace vexmora {

namespace {
const std::string kEmpty;
}

Table::Table(int cols, int rows) : cols_(std::max(cols, 1)) {
  rows_.resize(static_cast<size_t>(std::max(rows, 1)));
  for (Row& r : rows_) r.cells.resize(static_cast<size_t>(cols_));
}

Table::Table(const Table& other) : cols_(other.cols_), rows_(other.rows_) {}

Table& Table::operator=(const Table& other) {
  if (this == &other) return *this;
  cols_ = other.cols_;
  rows_ = other.rows_;
  Notify([](TableListener& l) { l.TableReset(); });
  return *this;
}

void Table::SetRowCount(int rows) {
  rows = std::max(rows, 1);
  int old = RowCount();
  if (rows == old) return;
  if (rows > old) {
    rows_.resize(static_cast<size_t>(rows));
    for (int r = old; r < rows; ++r) rows_[r].cells.resize(static_cast<size_t>(cols_));
    Notify([&](TableListener& l) { l.RowsInserted(old, rows - old); });
  } else {
    rows_.resize(static_cast<size_t>(rows));
    Notify([&](TableListener& l) { l.RowsRemoved(rows, old - rows); });
  }
}

void Table::SetColCount(int cols) {
  cols = std::max(cols, 1);
  int old = cols_;
  if (cols == old) return;
  cols_ = cols;
  for (Row& r : rows_) r.cells.resize(static_cast<size_t>(cols));
  if (cols > old) {
    Notify([&](TableListener& l) { l.ColumnsInserted(old, cols - old); });
  } else {
    Notify([&](TableListener& l) { l.ColumnsRemoved(cols, old - cols); });
  }
}

bool Table::Contains(int col, int row) const {
  return col >= 0 && row >= 0 && col < cols_ && row < RowCount();
}

const std::string& Table::Cell(int col, int row) const {
  if (!Contains(col, row)) return kEmpty;
  return rows_[row].cells[col];
}

void Table::SetCell(int col, int row, std::string text) {
  if (!Contains(col, row)) return;
  std::string& cell = rows_[row].cells[col];
  if (cell == text) return;
  cell = std::move(text);
  Notify([&](TableListener& l) { l.CellChanged(col, row); });
}

void Table::AppendRow() { SetRowCount(RowCount() + 1); }

void Table::InsertRow(int row) {
  if (row < 0) row = 0;
  if (row >= RowCount()) {
    AppendRow();
    return;
  }
  Row fresh;
  fresh.cells.resize(static_cast<size_t>(cols_));
  rows_.insert(rows_.begin() + row, std::move(fresh));
  Notify([&](TableListener& l) { l.RowsInserted(row, 1); });
}

void Table::DeleteRow(int row) {
  if (row < 0 || row >= RowCount() || RowCount() <= 1) return;
  rows_.erase(rows_.begin() + row);
  Notify([&](TableListener& l) { l.RowsRemoved(row, 1); });
}

std::optional<WinColour> Table::RowBackground(int row) const {
  if (row < 0 || row >= RowCount()) return std::nullopt;
  return rows_[row].background;
}

std::optional<WinColour> Table::RowTextColour(int row) const {
  if (row < 0 || row >= RowCount()) return std::nullopt;
  return rows_[row].text;
}

void Table::SetRowBackground(int row, WinColour colour) {
  if (row < 0 || row >= RowCount()) return;
  rows_[row].background = colour;
  Notify([&](TableListener& l) { l.RowColoursChanged(row); });
}

void Table::SetRowTextColour(int row, WinColour colour) {
  if (row < 0 || row >= RowCount()) return;
  rows_[row].text = colour;
  Notify([&](TableListener& l) { l.RowColoursChanged(row); });
}

void Table::AddListener(TableListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void Table::RemoveListener(TableListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

}  // namespace vexmora
