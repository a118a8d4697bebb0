/*
 * Turns cell text into 32-bit integers and back. TryReadInteger does all the parsing; the throwing
 * readers wrap it, so they accept the same forms and differ only in how they report failure.
 * ReadHexCell reaches the same parser by supplying the "$" itself.
 */
#include "IntegerText.h"

#include "Errors.h"
#include "Table.h"

namespace vexmora {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool TryReadInteger(std::string_view text, int32_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return false;

  if (text[i] == '$') {
    ++i;
    size_t digits = text.size() - i;
    // Counting first keeps the shifts below from pushing a digit out of the 32 bits.
    if (digits < 1 || digits > 8) return false;
    uint32_t bits = 0;
    for (; i < text.size(); ++i) {
      int d = HexDigit(text[i]);
      if (d < 0) return false;
      bits = (bits << 4) | static_cast<uint32_t>(d);
    }
    value = static_cast<int32_t>(bits);
    return true;
  }

  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  // A lone sign ends here; the loop below would run zero times and yield 0.
  if (i == text.size()) return false;
  // Accumulate the magnitude in 64 bits; stop as soon as it leaves the 32-bit range.
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    // Testing after each digit keeps the 64-bit sum from overflowing, however long the text is.
    // "-2147483648" passes because the negative limit is one larger, while "2147483648" fails.
    if (magnitude > limit) return false;
  }
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

int32_t ReadInteger(std::string_view text) {
  int32_t value = 0;
  if (!TryReadInteger(text, value)) throw ConversionError(std::string(text));
  return value;
}

int32_t ReadIntegerCell(const Table& table, int col, int row) {
  const std::string& text = table.Cell(col, row);
  int32_t value = 0;
  if (!TryReadInteger(text, value)) throw CellConversionError(text, table, col, row);
  return value;
}

std::string IntegerText(long long value) { return std::to_string(value); }

int32_t ReadHexCell(std::string_view cell) {
  std::string text = "$";
  text.append(cell);
  return ReadInteger(text);
}

}  // namespace vexmora
