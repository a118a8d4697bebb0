#include "EditCellDelegate.h"

#include "CodePageValidator.h"
#include "GridView.h"

#include <QTimer>

namespace vexmora {

QWidget* EditCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
  auto* editor = new QLineEdit(parent);
  CodePageValidator::OnCellEditor(editor);
  editor->setFrame(false);
  if (watcher_) editor->installEventFilter(watcher_);
  editor_ = editor;
  index_ = index;
  original_ = index.data(Qt::EditRole).toString();
  connect(editor, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (index_.isValid()) const_cast<QAbstractItemModel*>(index_.model())->setData(index_, text, Qt::EditRole);
  });
  connect(this, &QAbstractItemDelegate::closeEditor, editor, [this, editor](QWidget* closed, EndEditHint hint) {
    if (closed != editor) return;
    if (hint == QAbstractItemDelegate::RevertModelCache) {
      if (index_.isValid()) const_cast<QAbstractItemModel*>(index_.model())->setData(index_, original_, Qt::EditRole);
      return;
    }
    QTimer::singleShot(0, this, &EditCellDelegate::editEnded);
  });
  return editor;
}

// Also when the program writes the cell while it is being edited (a reset to "0"): the
// editor shows what the cell holds.
void EditCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* line = static_cast<QLineEdit*>(editor);
  const QString text = index.data(Qt::EditRole).toString();
  if (line->text() == text) return;
  line->setText(text);
  // Typing into a cell that is not being edited replaces its text, as in a grid.
  if (!line->property("opened").toBool()) {
    line->setProperty("opened", true);
    line->selectAll();
  }
}

void EditCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!plainSelection_) return QStyledItemDelegate::paint(painter, option, index);
  GridView::PaintPlain(*this, painter, option, index);
}

void EditCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

}  // namespace vexmora
