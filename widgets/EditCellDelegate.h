#pragma once
// The edit table's cell editor: every change of its text goes into the cell at once, so the
// key handler sees the text typed so far; Escape puts back the text editing began with; the
// end of an edit is announced after the event that ended it, so a move to another cell
// reaches the row selection first.

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

namespace vexmora {

class EditCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  // The editor that is open, if any, for tests and key handling.
  QLineEdit* openEditor() const { return qobject_cast<QLineEdit*>(editor_.data()); }
  // Whether an object is the open editor; safe while that editor is being destroyed.
  bool IsOpenEditor(const QObject* object) const { return editor_ && object == editor_.data(); }
  // Watches every editor's events (its key releases, for the key handler).
  void SetEditorWatcher(QObject* watcher) { watcher_ = watcher; }
  // Paints the current cell in its row's colours instead of the selection's.
  void SetPlainSelection(bool plain) { plainSelection_ = plain; }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 signals:
  // Posted once the editor has closed, unless Escape closed it.
  void editEnded();

 private:
  mutable QPointer<QWidget> editor_;
  mutable QPersistentModelIndex index_;
  mutable QString original_;
  QObject* watcher_ = nullptr;
  bool plainSelection_ = false;
};

}  // namespace vexmora
