#pragma once
// The option list of the "Edit Sound" page: a list that reports every mouse button and key
// release after it has handled the press, so the chosen item is already selected.

#include <QListWidget>

namespace vexmora {

class OptionListBox : public QListWidget {
  Q_OBJECT
 public:
  using QListWidget::QListWidget;

  // The selected item's index, or -1.
  int SelectedIndex() const {
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : row(items.front());
  }

 signals:
  void released();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QListWidget::mouseReleaseEvent(event);
    emit released();
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    QListWidget::keyReleaseEvent(event);
    emit released();
  }
};

}  // namespace vexmora
