#pragma once
// The option list of the "Edit Sound" page: the names one a line, the current value marked
// (selected, in bold and scrolled to), and a signal for each mouse button and key release
// that chose an item, after the list has handled the press.

#include <QListWidget>

namespace vexmora {

class OptionListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit OptionListBox(QWidget* parent = nullptr);

  // Replaces the names; none is marked.
  void SetNames(const QStringList& names);
  // Marks the item of this index as the current value, or none for an index out of the list.
  void MarkValue(int index);
  // The marked item's index, or -1.
  int MarkedValue() const { return marked_; }
  // The selected item's index, or -1.
  int SelectedIndex() const {
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : row(items.front());
  }

  // Wide enough for its longest name in bold, beside the scroll bar.
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 signals:
  // The user chose the item of this index: clicked it, or moved to it with a key.
  void chosen(int index);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  int NamesWidth() const;

  int marked_ = -1;
  int pressedRow_ = -1;   // the item under the pointer at the press
  bool keyMoved_ = false;  // a key press made another item current
};

}  // namespace vexmora
