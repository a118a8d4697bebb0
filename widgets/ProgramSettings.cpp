#include "ProgramSettings.h"

#include <filesystem>
#include <string>

#include "FileIo.h"
#include "QtText.h"
#include "SettingText.h"
#include "TextCodec.h"

namespace vexmora {

namespace {

// The stored value as text: what the file holds, or what this run set (a bool or an int, which
// read back as "true" or "12"). A list or another type reads as the empty text, no value.
std::optional<std::string> SettingText(const char* key) {
  const QVariant value = ProgramSettings().value(QString::fromLatin1(key));
  if (!value.isValid()) return std::nullopt;
  return value.toString().toStdString();
}

}  // namespace

// In QSettings' default format: the system's own, as users have theirs (a file under ~/.config
// on Linux, the registry on Windows, a property list on macOS); the tests choose an INI file.
QSettings ProgramSettings() {
  return QSettings(QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("Vexmora"),
                   QStringLiteral("Vexmora Editor"));
}

bool ReadBoolSetting(const char* key, bool otherwise) {
  const std::optional<std::string> text = SettingText(key);
  return text ? ParseSettingBool(*text).value_or(otherwise) : otherwise;
}

int ReadIntSetting(const char* key, int otherwise, int low, int high) {
  const std::optional<std::string> text = SettingText(key);
  return text ? ParseSettingInt(*text, low, high).value_or(otherwise) : otherwise;
}

std::string SettingsFileProblem() {
  const QSettings settings = ProgramSettings();
  const std::filesystem::path file = ToPath(settings.fileName());
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return {};
  std::string why = FileReadProblem(file);
  if (why.empty() && settings.status() == QSettings::NoError) return {};
  if (why.empty()) why = "it is not a settings file";
  return "The settings in " + PathText(file) + " cannot be read: " + why +
         ". The editor starts with its own and keeps what changes only where it can write.";
}

}  // namespace vexmora
