/*
 * Builds parameter changes, checks their data bytes and recognises the instrument's six-byte
 * answers. Building does not check, so a caller has to run DataBytesValid before sending.
 */
#include "SysExBytes.h"

namespace vexmora {

ParamChangeBytes BuildParamChange(uint32_t a, uint32_t b, uint32_t v) {
  // The word 1234h splits into 12h and 34h.
  auto hi = [](uint32_t w) { return static_cast<uint8_t>((w >> 8) & 0xFF); };
  auto lo = [](uint32_t w) { return static_cast<uint8_t>(w & 0xFF); };
  return {kSysExStart, kKorgId, kFormatChannel1, kTritonId, kParameterChange, kProgramEditMode, hi(a), lo(a),
          hi(b),       lo(b),   hi(v),           lo(v),     kSysExEnd};
}

bool DataBytesValid(const ParamChangeBytes& message) {
  // Skips the first and last byte, the frame; for 13 bytes it tests 1 to 11.
  for (size_t i = 1; i + 1 < message.size(); ++i)
    if (message[i] >= 0x80) return false;
  return true;
}

InstrumentAnswer ClassifyAnswer(const uint8_t* bytes, size_t length) {
  // The length is tested first, so no byte past a short message is read.
  if (length != 6 || bytes[0] != kSysExStart || bytes[1] != kKorgId || (bytes[2] & 0xF0) != 0x30 ||
      bytes[3] != kTritonId || bytes[5] != kSysExEnd)
    return InstrumentAnswer::None;
  switch (bytes[4]) {
    case kDataLoadCompleted:
      return InstrumentAnswer::Completed;
    case kDataLoadError:
      return InstrumentAnswer::LoadError;
    case kDataFormatError:
      return InstrumentAnswer::FormatError;
    default:
      return InstrumentAnswer::None;
  }
}

}  // namespace vexmora
