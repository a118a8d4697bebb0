#include "ProgramSettings.h"

#include <filesystem>

#include "FileIo.h"
#include "QtText.h"
#include "TextCodec.h"

namespace vexmora {

QSettings ProgramSettings() { return QSettings(QStringLiteral("Vexmora"), QStringLiteral("Vexmora Editor")); }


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
