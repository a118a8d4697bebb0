#pragma once
// Cells hold Windows-1252 text, file names the file system's; the screen shows QString.
// Colours are Windows colour integers.

#include <QColor>
#include <QString>
#include <filesystem>
#include <string>

#include "Colour.h"

namespace vexmora {

QString ToQString(const std::string& cp1252);
std::string FromQString(const QString& text);

QColor ToQColor(WinColour colour);

// Paths and file-system text (PathText) in the file system's encoding, never Windows-1252.
std::filesystem::path ToPath(const QString& text);
QString ToQString(const std::filesystem::path& path);
QString FileSystemToQString(const std::string& text);

}  // namespace vexmora
