/*
 * Converts text between the Windows-1252 bytes of the tables, Qt's UTF-16 strings and the file
 * system's encoding, and Windows colours to QColor. Text leaves a QString for the code page in one
 * of two ways: FromQString converts at once and accepts loss, while FromQStringForFile first
 * searches the whole text and throws at the first character that does not fit, so its own call to
 * FromQString has nothing left to replace. Paths go through separate functions.
 */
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

namespace {

// The view points into `text`, so it is valid only while that string lives unchanged.
std::u16string_view Units(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

// A character as a refusal shows it: a combining mark on a dotted circle, an invisible one by
// its number.
QString Shown(const QString& character) {
  // Decoding to UCS-4 first turns a surrogate pair into one code point; an empty string gives 0
  // and shows as U+0000.
  const char32_t code = character.toUcs4().value(0);
  if (QChar::isMark(code)) return QChar(0x25CC) + character;
  if (!QChar::isPrint(code) || QChar::category(code) == QChar::Separator_Space)
    return QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
  return character;
}

}  // namespace

QString OutsideCodePageText(const QString& character, const QString& place, const QString& field) {
  // The three-argument arg() fills all places in one pass, so a "%1" inside the field or place
  // stays literal.
  return QStringLiteral(
             "\u201C%1\u201D%2 cannot be kept in %3: it holds only Western European (Windows-1252) characters")
      .arg(Shown(character), field.isEmpty() ? QString() : QStringLiteral(" in ") + field, place);
}

std::string FromQStringForFile(const QString& text, const QString& field, const QString& place,
                               const QString& refused) {
  const TextSpan outside = FirstOutsideCp1252(Units(text));
  if (!outside.empty())
    throw TextOutsideCodePageError(
        (refused + QStringLiteral(": ") +
         OutsideCodePageText(text.mid(static_cast<qsizetype>(outside.start), static_cast<qsizetype>(outside.length)),
                             place, field))
            .toStdString());
  return FromQString(text);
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
