/*
 * Answers a view's questions by reading the table afresh each time; only marks, tips, default
 * colours and editable columns are kept here. An edit goes one way round: setData writes the cell,
 * the table calls the listener methods, and these emit the signals that make the view read again.
 * Calls from the view carry model rows and calls from the table carry table rows, so each side is
 * converted with TableRow or ModelRow before use.
 */
#include "TableModel.h"

#include <algorithm>
#include <utility>

#include "QtText.h"

namespace vexmora {

namespace {

// A grid cell shows a few dozen characters; laying out a cell of megabytes on every paint
// would stall the window, so the view gets only the start of a long text.
QString Shown(const std::string& text) {
  // Windows-1252 has one byte per character, so cutting at 1024 bytes cannot split one.
  constexpr size_t kShownCharacters = 1024;
  return ToQString(text.size() <= kShownCharacters ? text : text.substr(0, kShownCharacters));
}

}  // namespace

TableModel::TableModel(Table& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(table.ColCount()) {
  table_.AddListener(this);
}

TableModel::~TableModel() { table_.RemoveListener(this); }

void TableModel::SetEditableColumns(std::vector<int> columns) { editable_ = std::move(columns); }

void TableModel::SetDefaultColours(WinColour background, WinColour text) {
  background_ = background;
  text_ = text;
}

void TableModel::SetColumnTextColour(int col, WinColour colour) { columnText_.emplace_back(col, colour); }

void TableModel::SetRowMark(int tableRow, const QIcon& icon, const QString& tip) {
  marks_[tableRow] = {icon, tip};
  MarkChanged(tableRow);
}

void TableModel::ClearRowMark(int tableRow) {
  if (marks_.erase(tableRow) > 0) MarkChanged(tableRow);
}

void TableModel::ClearRowMarks() {
  // The marks are emptied before the first signal, so a view that reads back during dataChanged
  // already finds none; the copy remembers which rows to repaint.
  const std::map<int, RowMark> marked = std::exchange(marks_, {});
  for (const auto& [row, mark] : marked) MarkChanged(row);
}

void TableModel::MarkChanged(int tableRow) {
  // A mark may be set for a row the table does not have: it stays in the map, but no signal goes
  // out with an invalid index.
  if (tableRow < 1 || ModelRow(tableRow) >= rowCount() || columnCount() == 0) return;
  emit dataChanged(index(ModelRow(tableRow), 0), index(ModelRow(tableRow), columnCount() - 1),
                   {Qt::DecorationRole, Qt::ToolTipRole});
}

int TableModel::rowCount(const QModelIndex& parent) const {
  // A table without even a header row gives 0 here, not -1. A valid parent has no children, since
  // this is a flat table and not a tree.
  return parent.isValid() ? 0 : std::max(0, table_.RowCount() - 1);
}

int TableModel::columnCount(const QModelIndex& parent) const {
  // With 5 columns at construction, a table widened to 7 still shows 5, and one narrowed to 3
  // shows 3.
  return parent.isValid() ? 0 : std::min(columns_, table_.ColCount());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = TableRow(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return Shown(table_.Cell(index.column(), row));
    case Qt::EditRole:
      // The editor gets the whole text, not the shortened one: committing a cut text would lose
      // the rest of the cell.
      return ToQString(table_.Cell(index.column(), row));
    case Qt::BackgroundRole:
      return ToQColor(table_.RowBackground(row).value_or(background_));
    case Qt::ForegroundRole:
      for (const auto& [col, colour] : columnText_)
        if (col == index.column()) return ToQColor(colour);
      return ToQColor(table_.RowTextColour(row).value_or(text_));
    case Qt::DecorationRole: {
      const auto mark = marks_.find(row);
      if (index.column() != 0 || mark == marks_.end()) return {};
      return mark->second.icon;
    }
    case Qt::ToolTipRole: {
      const auto mark = marks_.find(row);
      QString tip = mark == marks_.end() ? QString() : mark->second.tip;
      const QString own = rowTips_ ? rowTips_(row) : QString();
      if (!own.isEmpty()) tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + own;
      if (tip.isEmpty()) return {};
      return tip;
    }
    default:
      return {};
  }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return Shown(table_.Cell(section, 0));
  // Rows are numbered from 1, which is also their table row.
  return section + 1;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  // No dataChanged is emitted here; it comes from CellChanged when the table reports the new text.
  table_.SetCell(index.column(), TableRow(index.row()), FromQString(value.toString()));
  return true;
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && IsEditable(index.column())) f |= Qt::ItemIsEditable;
  return f;
}

bool TableModel::IsEditable(int col) const {
  return std::find(editable_.begin(), editable_.end(), col) != editable_.end();
}

void TableModel::CellChanged(int col, int row) {
  if (col >= columnCount()) return;
  if (row == 0) {
    emit headerDataChanged(Qt::Horizontal, col, col);
    return;
  }
  QModelIndex i = index(ModelRow(row), col);
  emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

// The table has already changed when it tells us, so a full reset keeps the view honest
// for structural changes; they happen while lists are built, not while the user types.
void TableModel::RowsInserted(int, int) { TableReset(); }
void TableModel::RowsRemoved(int, int) { TableReset(); }
void TableModel::ColumnsInserted(int first, int) {
  // Columns added behind the shown ones leave the grid as it is: with 5 shown, an insert at 5
  // needs no reset, one at 4 does.
  if (first < columns_) TableReset();
}
void TableModel::ColumnsRemoved(int first, int) {
  if (first < columns_) TableReset();
}

void TableModel::RowColoursChanged(int row) {
  // Row 0 is the header, which has no model index, so its colours are not signalled.
  if (row < 1 || columnCount() == 0) return;
  emit dataChanged(index(ModelRow(row), 0), index(ModelRow(row), columnCount() - 1),
                   {Qt::BackgroundRole, Qt::ForegroundRole});
}

void TableModel::TableReset() {
  beginResetModel();
  endResetModel();
}

}  // namespace vexmora
