#pragma once
// Points the program's settings at an INI file in a fresh folder while it lives, so that a test
// neither reads the user's settings nor leaves its own for the next test. An INI file on every
// system: the native format's place can be moved only on Linux, not out of the Windows registry
// or the macOS preferences.

#include <QSettings>
#include <QString>

#include "QtText.h"
#include "TempDir.h"

namespace vexmora::test {

class IsolatedSettings {
 public:
  IsolatedSettings() : format_(QSettings::defaultFormat()) {
    const QString folder = ToQString(dir_.path());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
  }
  ~IsolatedSettings() { QSettings::setDefaultFormat(format_); }
  IsolatedSettings(const IsolatedSettings&) = delete;
  IsolatedSettings& operator=(const IsolatedSettings&) = delete;

  const std::filesystem::path& Folder() const { return dir_.path(); }

 private:
  TempDir dir_;
  QSettings::Format format_;
};

}  // namespace vexmora::test
