/*
 * Builds and recognises messages as plain bytes, with no state kept between calls. The recognisers
 * test the length before they index, so a short message gets false, None or nothing. HasHeader
 * holds the four bytes that the instrument's own messages share, and it refuses a channel outside
 * 1 to 16, whereas the builders mask the channel into range without checking it.
 */
#include "SysExBytes.h"

#include <cstdio>

namespace vexmora {

namespace {

constexpr uint8_t kUniversalNonRealTime = 0x7E;
constexpr uint8_t kGeneralInformation = 0x06;
constexpr uint8_t kIdentityRequest = 0x01;
constexpr uint8_t kIdentityReply = 0x02;
// The family and member code of the instrument in its inquiry reply: 50 00, 05 00.
constexpr std::array<uint8_t, 4> kFamilyAndMember = {0x50, 0x00, 0x05, 0x00};

bool ValidChannel(int channel) { return channel >= kFirstChannel && channel <= kLastChannel; }

// F0 42 3g 50: the start of every message of the instrument's own on `channel`.
bool HasHeader(const uint8_t* bytes, size_t length, int channel) {
  // Five bytes are asked for, though four are compared, so that callers may read the function byte
  // at index 4 after a match. The channel test is needed because FormatByte wraps: 17 would
  // otherwise match 30h, the byte of channel 1.
  return length >= 5 && ValidChannel(channel) && bytes[0] == kSysExStart && bytes[1] == kKorgId &&
         bytes[2] == FormatByte(channel) && bytes[3] == kTritonId;
}

}  // namespace

// Channel 10 gives 39h; the mask keeps the result within 30h to 3Fh, and so a data byte.
uint8_t FormatByte(int channel) { return static_cast<uint8_t>(0x30 | ((channel - 1) & 0x0F)); }

std::optional<int> ChannelOfFormatByte(uint8_t byte) {
  if ((byte & 0xF0) != 0x30) return std::nullopt;
  return (byte & 0x0F) + 1;
}

ParamChangeBytes BuildParamChange(uint32_t a, uint32_t b, uint32_t v, int channel) {
  // The words are cut into 8-bit halves, not 7-bit ones: 0105h gives 01 05, but 0180h gives 01 80,
  // which DataBytesValid rejects. Callers must pass words whose two low bytes are each below 80h.
  auto hi = [](uint32_t w) { return static_cast<uint8_t>((w >> 8) & 0xFF); };
  auto lo = [](uint32_t w) { return static_cast<uint8_t>(w & 0xFF); };
  return {kSysExStart,
          kKorgId,
          FormatByte(channel),
          kTritonId,
          kParameterChange,
          kProgramEditMode,
          hi(a),
          lo(a),
          hi(b),
          lo(b),
          hi(v),
          lo(v),
          kSysExEnd};
}

bool DataBytesValid(const ParamChangeBytes& message) {
  // The first and last bytes are left out because F0 and F7 are themselves above 7Fh.
  for (size_t i = 1; i + 1 < message.size(); ++i)
    if (message[i] >= 0x80) return false;
  return true;
}

InstrumentAnswer ClassifyAnswer(const uint8_t* bytes, size_t length, int channel) {
  // The exact length makes index 5 both readable and the last byte, so a longer message with the
  // same start is None.
  if (length != 6 || !HasHeader(bytes, length, channel) || bytes[5] != kSysExEnd) return InstrumentAnswer::None;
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

std::vector<uint8_t> BuildAnswer(InstrumentAnswer answer, int channel) {
  uint8_t function = 0;
  switch (answer) {
    case InstrumentAnswer::Completed:
      function = kDataLoadCompleted;
      break;
    case InstrumentAnswer::LoadError:
      function = kDataLoadError;
      break;
    case InstrumentAnswer::FormatError:
      function = kDataFormatError;
      break;
    case InstrumentAnswer::None:
      return {};
  }
  return {kSysExStart, kKorgId, FormatByte(channel), kTritonId, function, kSysExEnd};
}

std::vector<uint8_t> BuildProgramDumpRequest(int channel) {
  return {kSysExStart, kKorgId, FormatByte(channel), kTritonId, kCurrentProgramDumpRequest, kPcmProgram, kSysExEnd};
}

bool IsProgramDumpRequest(const uint8_t* bytes, size_t length, int channel) {
  return length == 7 && HasHeader(bytes, length, channel) && bytes[4] == kCurrentProgramDumpRequest &&
         bytes[5] == kPcmProgram && bytes[6] == kSysExEnd;
}

bool IsProgramDumpHeader(const uint8_t* bytes, size_t length, int channel) {
  return HasHeader(bytes, length, channel) && bytes[4] == kCurrentProgramDump;
}

std::optional<ReceivedParamChange> ParseParamChange(const uint8_t* bytes, size_t length, int channel) {
  if (length != kParamChangeLength || !HasHeader(bytes, length, channel) || bytes[4] != kParameterChange ||
      bytes[5] != kProgramEditMode || bytes[length - 1] != kSysExEnd)
    return std::nullopt;
  for (size_t i = 1; i + 1 < length; ++i)
    if (bytes[i] >= 0x80) return std::nullopt;
  // The address words are joined by 8-bit shifts, undoing BuildParamChange: 01 05 becomes 0105h.
  // The value's bytes stay apart because joining them depends on the kind of row, which
  // DecodeValue is told.
  return ReceivedParamChange{static_cast<uint32_t>((bytes[6] << 8) | bytes[7]),
                             static_cast<uint32_t>((bytes[8] << 8) | bytes[9]), bytes[10], bytes[11]};
}

std::vector<uint8_t> BuildDeviceInquiry(uint8_t nn) {
  return {kSysExStart, kUniversalNonRealTime, nn, kGeneralInformation, kIdentityRequest, kSysExEnd};
}

bool IsDeviceInquiryFor(const uint8_t* bytes, size_t length, int channel) {
  if (length != 6 || bytes[0] != kSysExStart || bytes[1] != kUniversalNonRealTime || bytes[3] != kGeneralInformation ||
      bytes[4] != kIdentityRequest || bytes[5] != kSysExEnd)
    return false;
  // On channel 3 the byte must be 02 or 7F; with a channel out of range only 7F matches.
  return bytes[2] == kInquiryEveryDevice || (ValidChannel(channel) && bytes[2] == channel - 1);
}

std::vector<uint8_t> BuildInquiryReply(const InquiryReply& reply) {
  // Room for the whole reply first: GCC 12 sees a bounds fault that is not there when a
  // vector made from a list grows by an insert.
  std::vector<uint8_t> bytes;
  bytes.reserve(kInquiryReplyLength);
  bytes.insert(bytes.end(), {kSysExStart, kUniversalNonRealTime, static_cast<uint8_t>((reply.channel - 1) & 0x0F),
                             kGeneralInformation, kIdentityReply, kKorgId});
  bytes.insert(bytes.end(), kFamilyAndMember.begin(), kFamilyAndMember.end());
  // The mask keeps a version byte from being read as a status byte: 85h goes out as 05h.
  for (uint8_t v : reply.version) bytes.push_back(static_cast<uint8_t>(v & 0x7F));
  bytes.push_back(kSysExEnd);
  return bytes;
}

std::optional<InquiryReply> ParseInquiryReply(const uint8_t* bytes, size_t length) {
  if (length != kInquiryReplyLength || bytes[0] != kSysExStart || bytes[1] != kUniversalNonRealTime ||
      bytes[2] > 0x0F || bytes[3] != kGeneralInformation || bytes[4] != kIdentityReply || bytes[5] != kKorgId ||
      bytes[length - 1] != kSysExEnd)
    return std::nullopt;
  // The family and member code fills indexes 6 to 9, the version 10 to 13 and F7 index 14, which
  // the length test has already put in range.
  for (size_t i = 0; i < kFamilyAndMember.size(); ++i)
    if (bytes[6 + i] != kFamilyAndMember[i]) return std::nullopt;
  InquiryReply reply;
  reply.channel = bytes[2] + 1;
  for (size_t i = 0; i < reply.version.size(); ++i) {
    // One version byte of 80h or more discards the whole reply.
    if (bytes[10 + i] >= 0x80) return std::nullopt;
    reply.version[i] = bytes[10 + i];
  }
  return reply;
}

std::string VersionText(const std::array<uint8_t, 4>& version) {
  char text[16];
  // Bytes 1 and 12 give "1.12". The longest text, "255.255", fits the buffer with its terminator.
  std::snprintf(text, sizeof text, "%u.%02u", static_cast<unsigned>(version[0]), static_cast<unsigned>(version[1]));
  return text;
}

}  // namespace vexmora
