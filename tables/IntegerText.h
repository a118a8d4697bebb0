#pragma once
// Numbers in cells are text, converted at every use by one rule:
// leading spaces, then an optional sign and decimal digits, or "$" and one to eight hex digits.

#include <cstdint>
#include <string>
#include <string_view>

namespace vexmora {

class Table;

// Converts integer text to a signed 32-bit value; throws ConversionError for anything else
// (the empty text, trailing characters, a decimal value outside 32 bits, a ninth hex digit).
// Eight hex digits are taken as a 32-bit pattern, so "$FFFFFFFF" is -1.
int32_t ReadInteger(std::string_view text);

// Reads cell (col, row) of a table; the CellConversionError says which cell failed.
int32_t ReadIntegerCell(const Table& table, int col, int row);

// Like ReadInteger, but reports failure instead of throwing.
bool TryReadInteger(std::string_view text, int32_t& value);

// Decimal text of a value, as cells hold numbers.
std::string IntegerText(long long value);

// Reads hexadecimal cell text (an address, a value code) the way every sender does:
// "$" is put in front and the result converted, so "" fails as "$" and " 12" as "$ 12".
int32_t ReadHexCell(std::string_view cell);

}  // namespace vexmora
