/*
 * Converts text between Windows-1252 bytes, UTF-16 and UTF-8, and paths to and from file-system
 * text. Both directions of the code page read the same table, and the search for characters
 * outside it uses the same lookup as the conversion, so what the search passes is never turned
 * into '?'. The searches step through UTF-16 units but report a surrogate pair as one character.
 * The functions share no state.
 */
#include "TextCodec.h"

#include <optional>

namespace vexmora {

namespace {

// Unicode of the bytes 0x80 to 0x9F; the others are the same number as in Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a UTF-16 unit, or nothing where the code page has none.
std::optional<char> ByteOf(char16_t unit) {
  // Units 0x80 to 0x9F go on to the table: 0x81 finds itself there, while 0x80 is not in it and
  // has no byte.
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == unit) return static_cast<char>(0x80 + i);
  return std::nullopt;
}

char ToByte(char16_t unit) { return ByteOf(unit).value_or('?'); }

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string Cp1252ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) {
    // Plain char may be signed; without the cast, byte 0x80 could be negative and miss the table.
    auto b = static_cast<unsigned char>(c);
    out.push_back(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : static_cast<char16_t>(b));
  }
  return out;
}

std::string Utf16ToCp1252(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  // Each unit is converted alone, so a surrogate pair becomes two '?'.
  for (char16_t unit : text) out.push_back(ToByte(unit));
  return out;
}

TextSpan FirstOutsideCp1252(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (ByteOf(text[i])) continue;
    const bool pair = IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]);
    return {i, pair ? size_t{2} : size_t{1}};
  }
  return {};
}

TextSpan FirstBroughtInOutsideCp1252(std::u16string_view before, std::u16string_view after) {
  size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  size_t tail = 0;
  // The tail takes only what the head left, so repeated text is not counted twice: from "aa" to
  // "aaa" the head is 2, the tail 0 and the stretch one "a".
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  // A change inside a surrogate pair changes the whole character.
  if (head > 0 && head < after.size() && IsLowSurrogate(after[head]) && IsHighSurrogate(after[head - 1])) --head;
  size_t end = after.size() - tail;
  // An empty stretch, as after a pure deletion, is not widened.
  if (end > head && end < after.size() && IsHighSurrogate(after[end - 1]) && IsLowSurrogate(after[end])) ++end;
  TextSpan found = FirstOutsideCp1252(after.substr(head, end - head));
  // The search counted from the stretch's start; callers need the index in `after`.
  if (!found.empty()) found.start += head;
  return found;
}

std::string PathText(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
#else
  return path.native();
#endif
}

std::filesystem::path PathFromText(std::string_view text) {
#ifdef _WIN32
  // char8_t marks the bytes as UTF-8; a plain char string would be read in the system's narrow
  // encoding.
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
#else
  return std::filesystem::path(std::string(text));
#endif
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto put = [&out](char32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // U+20AC becomes E2 82 AC.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
      put(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      put(IsHighSurrogate(unit) || IsLowSurrogate(unit) ? char32_t{0xFFFD} : char32_t{unit});
    }
  }
  return out;
}

}  // namespace vexmora
