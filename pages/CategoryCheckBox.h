#pragma once
// A category box of the Random page: it reports the release of any mouse button over it,
// after it has changed its state, which is when the category switch runs.

#include <QCheckBox>

namespace vexmora {

class CategoryCheckBox : public QCheckBox {
  Q_OBJECT
 public:
  CategoryCheckBox(const QString& caption, int tag, QWidget* parent) : QCheckBox(caption, parent), tag_(tag) {}
  int Tag() const { return tag_; }

 signals:
  void released(int tag);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QCheckBox::mouseReleaseEvent(event);
    emit released(tag_);
  }

 private:
  int tag_;
};

}  // namespace vexmora
