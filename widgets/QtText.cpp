#include "QtText.h"

#include <QFile>

#include "TextCodec.h"

namespace vexmora {

QString ToQString(const std::string& cp1252) {
  std::u16string wide = Cp1252ToUtf16(cp1252);
  return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string FromQString(const QString& text) {
  return Utf16ToCp1252(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
}

QColor ToQColor(WinColour colour) {
  Rgb rgb = ToRgb(colour);
  return QColor(rgb.red, rgb.green, rgb.blue);
}

std::filesystem::path ToPath(const QString& text) {
#ifdef _WIN32
  return std::filesystem::path(text.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(text).toStdString());
#endif
}

QString ToQString(const std::filesystem::path& path) { return FileSystemToQString(PathText(path)); }

QString FileSystemToQString(const std::string& text) {
#ifdef _WIN32
  return QString::fromStdString(text);  // PathText is UTF-8 there
#else
  return QFile::decodeName(QByteArray::fromStdString(text));
#endif
}

}  // namespace vexmora
