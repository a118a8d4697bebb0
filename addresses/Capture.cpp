#include "Capture.h"

#include <algorithm>

#include "ParameterTables.h"
#include "SysExBytes.h"

namespace vexmora {

std::string MonitorText(const uint8_t* bytes, size_t length) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string text = "Sysex (" + std::to_string(length) + "): ";
  const size_t shown = std::min<size_t>(length, 200);
  for (size_t i = 0; i < shown; ++i) {
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0F];
    text += ' ';
  }
  return text;
}

namespace {

// F0, the four header bytes, the function and the two address words.
constexpr size_t kShortestAddressed = 10;

// The instrument's replies, which carry no address.
bool IsReply(const uint8_t* bytes, size_t length, int channel) {
  return ClassifyAnswer(bytes, length, channel) != InstrumentAnswer::None || ParseInquiryReply(bytes, length) ||
         IsProgramDumpHeader(bytes, length, channel);
}

}  // namespace

bool CaptureSysEx(const uint8_t* bytes, size_t length, int channel, Table& SyxGrid, int row) {
  if (length < kShortestAddressed || IsReply(bytes, length, channel)) return false;
  const std::string monitor = MonitorText(bytes, length);
  // Characters are counted from 1: S is the 17 characters from character 31 on.
  const std::string s = monitor.size() > 30 ? monitor.substr(30, 17) : std::string();
  // Characters p and p + 1 of S followed by q and q + 1, those that exist.
  auto pick = [&s](size_t p, size_t q) {
    std::string out;
    for (size_t c : {p, p + 1, q, q + 1})
      if (c - 1 < s.size()) out += s[c - 1];
    return out;
  };
  SyxGrid.SetCell(DefCol::Address1, row, pick(1, 4));
  SyxGrid.SetCell(DefCol::Address2, row, pick(7, 10));
  SyxGrid.SetCell(DefCol::Captured, row, pick(13, 16));
  return true;
}

}  // namespace vexmora
