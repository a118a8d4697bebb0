#pragma once
// A notice on a page that needs something before it works: it shows, readable, while the
// page is disabled and says what to do, and goes while the page is enabled.

#include <QLabel>

namespace vexmora {

class DisabledNotice : public QLabel {
  Q_OBJECT
 public:
  DisabledNotice(const QString& text, QWidget* page);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Follow();
};

}  // namespace vexmora
