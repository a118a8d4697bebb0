#pragma once
// Cells hold Windows-1252 text, file names the file system's; the screen shows QString.
// Colours are Windows colour integers.

#include <QColor>
#include <QString>
#include <filesystem>
#include <string>

#include "Colour.h"
#include "Errors.h"

namespace vexmora {

QString ToQString(const std::string& cp1252);
// Characters outside the code page become '?': for lookups and messages, not for files.
std::string FromQString(const QString& text);

// Why `character` cannot go into `place` ("a sound file"), `field` ("the description") named
// where it is not empty: "“П” in the description cannot be kept in a sound file: it holds
// only Western European (Windows-1252) characters".
QString OutsideCodePageText(const QString& character, const QString& place, const QString& field = {});

// A text that a Windows-1252 file cannot hold, refused before anything is written. The message
// quotes the character as typed, so it is UTF-8 like file-system text, not Windows-1252.
class TextOutsideCodePageError : public FileError {
 public:
  using FileError::FileError;
};

// Text for a Windows-1252 file: its bytes, or TextOutsideCodePageError ("Not saved: “П” in the
// description cannot be kept in a sound file: ...") with `refused` first, never '?' for a character.
std::string FromQStringForFile(const QString& text, const QString& field, const QString& place,
                               const QString& refused = QStringLiteral("Not saved"));

QColor ToQColor(WinColour colour);

// Paths and file-system text (PathText) in the file system's encoding, never Windows-1252.
std::filesystem::path ToPath(const QString& text);
QString ToQString(const std::filesystem::path& path);
QString FileSystemToQString(const std::string& text);

}  // namespace vexmora
