#pragma once
// Tells of changes to a table once they are over: a load that writes every row is one call,
// on the next turn of the event loop.

#include <QTimer>
#include <functional>

#include "Table.h"

namespace vexmora {

class TableChangeNotice : public TableListener {
 public:
  // Listens to `table`, which must outlive this notice.
  TableChangeNotice(Table& table, std::function<void()> changed);
  ~TableChangeNotice() override;
  TableChangeNotice(const TableChangeNotice&) = delete;
  TableChangeNotice& operator=(const TableChangeNotice&) = delete;

  // Something else the receiver follows changed: it is told with the table's changes.
  void Note();

  void CellChanged(int, int) override { Note(); }
  void RowsInserted(int, int) override { Note(); }
  void RowsRemoved(int, int) override { Note(); }
  void ColumnsInserted(int, int) override { Note(); }
  void ColumnsRemoved(int, int) override { Note(); }
  void RowColoursChanged(int) override {}
  void TableReset() override { Note(); }

 private:
  Table& table_;
  QTimer timer_;
};

}  // namespace vexmora
