#pragma once
// The "CleanUp" page: the clean-up list and the button that applies it. The page runs its
// commands on the model and wires its own controls.

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>

#include "EditCellDelegate.h"
#include "GridView.h"
#include "KeptListSaver.h"
#include "PageHost.h"
#include "ProgramModel.h"

namespace vexmora {

class CleanUpPage : public QWidget {
  Q_OBJECT
 public:
  CleanUpPage(ProgramModel& model, PageHost& host, QWidget* parent = nullptr);

  void CleanUpClick();  // "CleanUp"
  void cleangridKeyUp();
  void cleangridSelectCell(int row);
  // "Add To CleanUp" of the edit table's pop-up menu: the edit table's current row.
  void AddToCleanUpClick();
  // "Remove" of the list's pop-up menu, and the Delete key in the list: the selected entries,
  // or the current one.
  void RemoveClick();
  // The clean-up list's file commands of the "Files" menu.
  void LoadList();
  void SaveList();
  // "Reset": the list empty again, as at a first start, once the user agrees.
  void ResetClick();
  // Start-up: the list kept from the last run, where there is one, else an empty one.
  void TakeKeptList();
  // From now on the list is kept for the next start: a moment after each change, and at the
  // latest by KeepList at shut-down.
  void KeepFromNowOn();
  void KeepList();

  EditCellDelegate* cellDelegate() const { return delegate_; }
  // The clean-up list's current row, which its selection event sets; row 2 at start.
  int CurCleanRow = 2;

  GridView* cleangridView;
  QPushButton* CleanUpButton;  // "CleanUp"
  QPushButton* ResetButton;    // "Reset"
  QMenu* CleanPop;             // the list's pop-up menu
  QAction* RemoveItem;         // "Remove"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  template <typename F>
  void Guarded(F&& handler);

  void WriteKeptList() const;

  ProgramModel& model_;
  PageHost& host_;
  std::unique_ptr<KeptListSaver> keeper_;
  EditCellDelegate* delegate_;
  // The current entry's "Inp" as last accepted: a value the key check refuses gives way to it.
  std::string acceptedInp_;
};

}  // namespace vexmora
