#pragma once
// Keeps a list for the next start: written a moment after it changes, so that a run of changes
// is one write and a crash loses no more than that moment, and at the latest when the editor
// closes. A list left as the start-up made it is not written. A save that fails is said once,
// until one works again.

#include <QTimer>
#include <functional>
#include <string>

#include "Dialogs.h"
#include "Table.h"

namespace vexmora {

class KeptListSaver : public TableListener {
 public:
  static constexpr int kSaveDelayMs = 1000;

  // Follows `list`, which must outlive the saver, from now on; `save` writes it and throws what
  // went wrong; `what` names the list in the message ("The random list could not be kept: ...").
  KeptListSaver(Table& list, std::function<void()> save, Dialogs& dialogs, std::string what);
  // Writes what is not written yet; nothing to say it to any more.
  ~KeptListSaver() override;
  KeptListSaver(const KeptListSaver&) = delete;
  KeptListSaver& operator=(const KeptListSaver&) = delete;

  // Writes the list now if it changed since it was last written; throws what went wrong.
  void SaveNow();

  // Any change but the colours, which the file does not hold.
  void CellChanged(int, int) override { Changed(); }
  void RowsInserted(int, int) override { Changed(); }
  void RowsRemoved(int, int) override { Changed(); }
  void ColumnsInserted(int, int) override { Changed(); }
  void ColumnsRemoved(int, int) override { Changed(); }
  void RowColoursChanged(int) override {}
  void TableReset() override { Changed(); }

 private:
  void Changed();

  Table& list_;
  std::function<void()> save_;
  Dialogs& dialogs_;
  std::string what_;
  QTimer timer_;
  bool unsaved_ = false;
  bool failed_ = false;  // said once until a save works again
};

}  // namespace vexmora
