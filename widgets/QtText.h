#pragma once
// Cells hold Windows-1252 text; the screen shows QString. Colours are Windows colour integers.

#include <QColor>
#include <QString>
#include <filesystem>
#include <string>

#include "Colour.h"

namespace vexmora {

QString ToQString(const std::string& cp1252);
std::string FromQString(const QString& text);

QColor ToQColor(WinColour colour);

std::filesystem::path ToPath(const QString& text);
QString ToQString(const std::filesystem::path& path);

}  // namespace vexmora
