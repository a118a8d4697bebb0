#pragma once
// Cells and files hold 8-bit text in the Windows-1252 code page; the screen wants Unicode.
// File names are not cell text: they keep the file system's encoding.

#include <filesystem>
#include <string>
#include <string_view>

namespace vexmora {

// Every byte maps to one UTF-16 unit; the five bytes 1252 leaves undefined map to the
// control characters of the same number, so the conversion back is lossless.
std::u16string Cp1252ToUtf16(std::string_view text);

// Characters outside the code page become '?'. Text that goes into a file is checked with
// FirstOutsideCp1252 first, so that nothing is lost without a word.
std::string Utf16ToCp1252(std::u16string_view text);

// A stretch of UTF-16 text: where it starts and how many units it takes.
struct TextSpan {
  size_t start = 0;
  size_t length = 0;
  bool empty() const { return length == 0; }
};

// The first character of `text` that Windows-1252 cannot hold, whole (both halves of a
// surrogate pair), or an empty span when every character fits. The five bytes 1252 leaves
// undefined read as the control characters of their number, and those fit: a file read
// here is always written back byte for byte.
TextSpan FirstOutsideCp1252(std::u16string_view text);
inline bool FitsCp1252(std::u16string_view text) { return FirstOutsideCp1252(text).empty(); }

// The first character outside the code page in what `after` brings in over `before` (the
// stretch between their common start and common end), so that a text holding such a
// character already can still be shortened and edited around it.
TextSpan FirstBroughtInOutsideCp1252(std::u16string_view before, std::u16string_view after);

// A path as file-system text, for messages such as "Cannot open file %s" and for output:
// the bytes of its name on POSIX systems (UTF-8 here), UTF-8 on Windows. Never Windows-1252,
// which would lose every name outside the code page.
std::string PathText(const std::filesystem::path& path);

// File-system text (PathText's form, such as a command-line argument) back to a path.
std::filesystem::path PathFromText(std::string_view text);

// UTF-16 as UTF-8, a lone surrogate as U+FFFD: Windows hands over its command line in UTF-16.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace vexmora
