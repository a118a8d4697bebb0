#pragma once
// Dialogs for tests whose error boxes are the program's real ones: each box is shown, its
// text noted, and closed by a click on OK a moment later, as a user would.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "QtDialogs.h"
#include "ScriptedDialogs.h"

namespace vexmora::test {

class RealErrorBoxes : public ScriptedDialogs {
 public:
  std::vector<std::string> shown;

  void ShowError(const std::string& message, MessageText text = MessageText::Cp1252) override {
    auto* closer = new QTimer;
    QObject::connect(closer, &QTimer::timeout, [this, closer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      shown.push_back(box->text().toStdString());
      box->accept();
      closer->deleteLater();
    });
    closer->start(10);
    QtDialogs().ShowError(message, text);
  }
};

}  // namespace vexmora::test
