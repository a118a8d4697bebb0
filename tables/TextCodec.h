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

// Characters outside the code page become '?'.
std::string Utf16ToCp1252(std::u16string_view text);

// A path as file-system text, for messages such as "Cannot open file %s" and for output:
// the bytes of its name on POSIX systems (UTF-8 here), UTF-8 on Windows. Never Windows-1252,
// which would lose every name outside the code page.
std::string PathText(const std::filesystem::path& path);

}  // namespace vexmora
