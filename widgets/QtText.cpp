#include "QtText.h"

#include "TextCodec.h"

namespace vexmora {

QString ToQString(const std::string& cp1252) {
  std::u16string wide = Cp1252ToUtf16(cp1252);
  return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string FromQString(const QString& text) {
  return Utf16ToCp1252(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                           static_cast<size_t>(text.size())));
}

QColor ToQColor(WinColour colour) {
  Rgb rgb = ToRgb(colour);
  return QColor(rgb.red, rgb.green, rgb.blue);
}

std::filesystem::path ToPath(const QString& text) { return std::filesystem::path(text.toStdU16String()); }

QString ToQString(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

}  // namespace vexmora
