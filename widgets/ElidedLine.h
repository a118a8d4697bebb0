#pragma once
// A one-line status text that shows what fits of it, ending in "...", and the whole text as its
// tip while it is shortened: a long status (a device's name, a file's path) never widens the
// window, whatever width the layout gives the line.

#include <QLabel>

namespace vexmora {

class ElidedLine : public QLabel {
  Q_OBJECT
 public:
  ElidedLine(const char* name, QWidget* parent);

  // One line of text high, and as wide as the layout makes it: the text does not ask for room.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // What the line shows of its text now.
  QString Shown() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Without a tip of its own, a shortened line shows its whole text as the tip.
  bool event(QEvent* event) override;

 private:
  QRect TextRect() const;
};

}  // namespace vexmora
