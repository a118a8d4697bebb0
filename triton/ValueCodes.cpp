#include "ValueCodes.h"

#include <cstdio>

namespace vexmora {

namespace {

// At least four upper-case digits; a negative code shows its 32-bit two's complement.
std::string HexCode(int64_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(static_cast<uint32_t>(code)));
  return text;
}

}  // namespace

std::string EncodeScalar(int32_t value) {
  int64_t hi = value / 128;  // truncates toward zero
  if (value < 0 && value % 128 == 0) hi += 1;
  int64_t code = hi * 128 + value;
  if (value < 0) code += 0x7F80;
  return HexCode(code);
}

std::string EncodeOption(int32_t value) {
  int64_t hi = value / 128;
  return HexCode(hi * 128 + value);
}

int32_t DecodeValue(uint8_t hi, uint8_t lo, bool option) {
  const int32_t raw = ((hi & 0x7F) << 7) | (lo & 0x7F);
  return option || raw < 0x2000 ? raw : raw - 0x4000;
}

}  // namespace vexmora
