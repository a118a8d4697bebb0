/*
 * Turns incoming System Exclusive bytes into monitor text and capture-table cells. CaptureSysEx
 * tries the bytes as a parameter change first, and only a match writes to the table. What fails is
 * sorted: IsReply picks out expected answers, which pass without a word, and LeftOutReason words
 * the rest for the user.
 */
#include "Capture.h"

#include <algorithm>

#include "ParameterTables.h"
#include "SysExBytes.h"

namespace vexmora {

namespace {

const char kHex[] = "0123456789ABCDEF";

std::string HexByte(uint8_t b) { return {kHex[b >> 4], kHex[b & 0x0F]}; }

// Only the low 16 bits are written: 0x0123 gives "0123".
std::string HexWord(uint32_t w) { return HexByte(static_cast<uint8_t>(w >> 8)) + HexByte(static_cast<uint8_t>(w)); }

// The instrument's replies to the editor, which carry no address.
bool IsReply(const uint8_t* bytes, size_t length, int channel) {
  return ClassifyAnswer(bytes, length, channel) != InstrumentAnswer::None || ParseInquiryReply(bytes, length) ||
         IsProgramDumpHeader(bytes, length, channel);
}

// Why a message that is no reply is not the instrument's parameter change.
std::string LeftOutReason(const uint8_t* bytes, size_t length, int channel) {
  // The tests run from the front of the message, and a length test comes before the bytes it
  // guards: two bytes for bytes[1], four for bytes[3], five for bytes[4].
  if (length == 0 || bytes[0] != kSysExStart) return "not System Exclusive";
  if (length < 2) return "cut short";
  if (bytes[1] != kKorgId) {
    if (bytes[1] == 0x7E || bytes[1] == 0x7F) return "a universal message, not a parameter change";
    return "another maker's (ID " + HexByte(bytes[1]) + "h)";
  }
  if (length < 4) return "cut short";
  if (bytes[3] != kTritonId) return "another Korg model's (ID " + HexByte(bytes[3]) + "h)";
  const std::optional<int> on = ChannelOfFormatByte(bytes[2]);
  if (!on) return "not a device message (" + HexByte(bytes[2]) + "h where 3gh stands)";
  if (*on != channel) return "on channel " + std::to_string(*on) + ", not the instrument's " + std::to_string(channel);
  if (length < 5) return "cut short";
  if (bytes[4] == kCurrentProgramDump) return "a program dump, not a parameter change";
  if (bytes[4] != kParameterChange) return "function " + HexByte(bytes[4]) + "h, not a parameter change";
  if (bytes[length - 1] != kSysExEnd) return "a parameter change without its F7";
  if (length != kParamChangeLength)
    return "a parameter change of " + std::to_string(length) + " bytes, not " + std::to_string(kParamChangeLength);
  if (bytes[5] != kProgramEditMode) return "a parameter change of mode " + HexByte(bytes[5]) + "h, not program edit";
  // Reached by elimination: ParseParamChange refused the message though its header, length and end
  // are right.
  return "a parameter change with a status byte inside";
}

}  // namespace

std::string MonitorText(const uint8_t* bytes, size_t length) {
  std::string text = "Sysex (" + std::to_string(length) + "): ";
  // The count in the text stays the whole length: 300 bytes read "Sysex (300)" and 200 of them
  // follow.
  const size_t shown = std::min<size_t>(length, 200);
  for (size_t i = 0; i < shown; ++i) text += HexByte(bytes[i]) + ' ';
  return text;
}

CaptureResult CaptureSysEx(const uint8_t* bytes, size_t length, int channel, Table& SyxGrid, int row) {
  const std::optional<ReceivedParamChange> change = ParseParamChange(bytes, length, channel);
  if (!change) {
    if (IsReply(bytes, length, channel)) return {};
    return {false, LeftOutReason(bytes, length, channel)};
  }
  SyxGrid.SetCell(DefCol::Address1, row, HexWord(change->a));
  SyxGrid.SetCell(DefCol::Address2, row, HexWord(change->b));
  // The two data bytes are written raw, not decoded: 01 and 05 give "0105". A later change
  // overwrites the row, so a turned knob leaves its last step.
  SyxGrid.SetCell(DefCol::Captured, row, HexByte(change->hi) + HexByte(change->lo));
  return {true, {}};
}

}  // namespace vexmora
