#pragma once
// Points the program's settings at a fresh folder while it lives, so that a test neither
// reads the user's settings nor leaves its own for the next test.

#include <QSettings>
#include <QString>

#include "TempDir.h"

namespace vexmora::test {

class IsolatedSettings {
 public:
  IsolatedSettings() {
    const QString folder = QString::fromStdString(dir_.path().string());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
  }

 private:
  TempDir dir_;
};

}  // namespace vexmora::test
