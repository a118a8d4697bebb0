/*
 * Stores a grid of texts in rows that hold little more than what was written: low columns by
 * position in a vector, columns from kFirstColumns on in a list sorted by column. Cells that are
 * not stored read as empty, so widening the table writes no cells. Changes are made first and
 * announced to the listeners afterwards, so a listener that reads the table sees its new state.
 * The table keeps at least one row and one column throughout.
 */
#include "Table.h"

#include <algorithm>

namespace vexmora {

namespace {
// Cell returns a reference, so an absent cell needs an empty text that outlives the call.
const std::string kEmpty;
}

Table::Table(int cols, int rows) : cols_(std::max(cols, 1)) { rows_.resize(static_cast<size_t>(std::max(rows, 1))); }

// The copy starts without listeners: those of `other` go on watching `other` alone.
Table::Table(const Table& other) : cols_(other.cols_), rows_(other.rows_) {}

// The table keeps its own listeners and sends them one TableReset, as sizes, texts and colours may
// all have changed.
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
  if (cols < old) {
    for (Row& r : rows_) {
      // Cells past the new width are dropped, or their old texts would come back when the table is
      // widened again.
      if (r.first.size() > static_cast<size_t>(cols)) r.first.resize(static_cast<size_t>(cols));
      r.far.resize(FarPosition(r, cols));
    }
  }
  if (cols > old) {
    Notify([&](TableListener& l) { l.ColumnsInserted(old, cols - old); });
  } else {
    Notify([&](TableListener& l) { l.ColumnsRemoved(cols, old - cols); });
  }
}

bool Table::Contains(int col, int row) const { return col >= 0 && row >= 0 && col < cols_ && row < RowCount(); }

size_t Table::FarPosition(const Row& row, int col) {
  const std::vector<FarCell>& far = row.far;
  // Answers without a search when the column lies past the last one stored, as when a row is
  // filled from left to right. The search below relies on ascending columns.
  if (far.empty() || far.back().col < col) return far.size();
  return static_cast<size_t>(
      std::lower_bound(far.begin(), far.end(), col, [](const FarCell& c, int k) { return c.col < k; }) - far.begin());
}

const std::string& Table::Cell(int col, int row) const {
  if (!Contains(col, row)) return kEmpty;
  const Row& r = rows_[row];
  if (col < kFirstColumns) return static_cast<size_t>(col) < r.first.size() ? r.first[col] : kEmpty;
  const size_t i = FarPosition(r, col);
  return i < r.far.size() && r.far[i].col == col ? r.far[i].text : kEmpty;
}

void Table::SetCell(int col, int row, std::string text) {
  if (!Contains(col, row)) return;
  Row& r = rows_[row];
  if (col < kFirstColumns) {
    const size_t c = static_cast<size_t>(col);
    if (c < r.first.size()) {
      if (r.first[c] == text) return;
      r.first[c] = std::move(text);
    } else {
      if (text.empty()) return;
      if (r.first.capacity() == 0) r.first.reserve(static_cast<size_t>(std::min(cols_, kFirstColumns)));
      // Fills the gap with empty texts: with two cells stored, a write to low column 4 makes cells
      // 2 and 3 empty and puts the text at 4.
      r.first.resize(c);
      r.first.push_back(std::move(text));
    }
    Changed(col, row);
    return;
  }
  const size_t i = FarPosition(r, col);
  const bool stored = i < r.far.size() && r.far[i].col == col;
  // An empty text is not stored in the far list, so clearing an absent cell changes nothing and
  // tells no one.
  if (!stored && text.empty()) return;
  if (!stored)
    r.far.insert(r.far.begin() + static_cast<std::ptrdiff_t>(i), FarCell{col, std::move(text)});
  else if (text.empty())
    r.far.erase(r.far.begin() + static_cast<std::ptrdiff_t>(i));
  else if (r.far[i].text != text)
    r.far[i].text = std::move(text);
  else
    return;
  Changed(col, row);
}

void Table::Changed(int col, int row) {
  Notify([&](TableListener& l) { l.CellChanged(col, row); });
}

void Table::AppendRow() { SetRowCount(RowCount() + 1); }

void Table::InsertRow(int row) {
  if (row < 0) row = 0;
  // A row at or past the end adds just one row there: with 5 rows, InsertRow(9) makes row 5.
  if (row >= RowCount()) {
    AppendRow();
    return;
  }
  rows_.insert(rows_.begin() + row, Row{});
  Notify([&](TableListener& l) { l.RowsInserted(row, 1); });
}

void Table::DeleteRow(int row) {
  // The last remaining row cannot be deleted, which keeps the row count at 1 or more.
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
  // A listener added twice is held once, so it hears of each change once.
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void Table::RemoveListener(TableListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

}  // namespace vexmora
