#pragma once
// Value codes: upper-case hexadecimal text whose bits 8-15 and 0-7 are the two data bytes
// of a value, as the parameter-change message carries it.

#include <cstdint>
#include <string>

namespace vexmora {

// For "scl" rows: 14-bit two's complement in two 7-bit bytes for -8192..8191.
std::string EncodeScalar(int32_t value);
// For "opt" rows: the plain 14-bit split for 0..16383.
std::string EncodeOption(int32_t value);
// The value a parameter change's two data bytes carry: the inverse of EncodeOption on "opt"
// rows and of EncodeScalar on the others.
int32_t DecodeValue(uint8_t hi, uint8_t lo, bool option);

}  // namespace vexmora
