#pragma once
// Every byte of the instrument's System Exclusive messages is built or recognised here. The
// instrument's global MIDI channel (1 to 16) is the g of the 3g byte of its own messages and
// of the 0g byte of its inquiry reply; at channel 1 those bytes are 30h and 00h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vexmora {

inline constexpr uint8_t kSysExStart = 0xF0;
inline constexpr uint8_t kSysExEnd = 0xF7;
inline constexpr uint8_t kKorgId = 0x42;
inline constexpr uint8_t kTritonId = 0x50;
inline constexpr uint8_t kParameterChange = 0x41;
inline constexpr uint8_t kProgramEditMode = 0x03;
inline constexpr uint8_t kDataLoadCompleted = 0x23;
inline constexpr uint8_t kDataLoadError = 0x24;
inline constexpr uint8_t kDataFormatError = 0x26;
inline constexpr uint8_t kCurrentProgramDumpRequest = 0x10;
inline constexpr uint8_t kCurrentProgramDump = 0x40;
inline constexpr uint8_t kPcmProgram = 0x00;

inline constexpr int kFirstChannel = 1;
inline constexpr int kLastChannel = 16;
// The byte 3g of the instrument's messages on a global channel of 1 to 16.
uint8_t FormatByte(int channel);
// The channel a byte 3g names, or nothing for a byte that is no 3g.
std::optional<int> ChannelOfFormatByte(uint8_t byte);

inline constexpr size_t kParamChangeLength = 13;
using ParamChangeBytes = std::array<uint8_t, kParamChangeLength>;

// F0 42 3g 50 41 03, the address words A and B and the value word V, F7. Only the low 16
// bits of each word reach the message, high byte first.
ParamChangeBytes BuildParamChange(uint32_t a, uint32_t b, uint32_t v, int channel = kFirstChannel);

// A parameter change as the instrument sends it when a control on its front panel moves.
struct ReceivedParamChange {
  uint32_t a = 0, b = 0;   // the address words
  uint8_t hi = 0, lo = 0;  // the value's two data bytes
};
// The parameter change of program edit mode on `channel`, 13 bytes with data bytes below 80h;
// nothing for any other message.
std::optional<ReceivedParamChange> ParseParamChange(const uint8_t* bytes, size_t length, int channel);

// Between F0 and F7 every byte of a System Exclusive message is below 80h; a byte of 80h or
// more is a status byte to every device on the cable (FF resets them all).
bool DataBytesValid(const ParamChangeBytes& message);

// What an incoming message says about the last message the instrument received.
enum class InstrumentAnswer { None, Completed, LoadError, FormatError };

// F0 42 3g 50 23 F7 and its kin on the instrument's channel; on another channel it is None.
InstrumentAnswer ClassifyAnswer(const uint8_t* bytes, size_t length, int channel);
// The answer's six bytes on a channel, as the instrument sends it. None has no bytes.
std::vector<uint8_t> BuildAnswer(InstrumentAnswer answer, int channel);

// F0 42 3g 50 10 00 F7: asks the instrument for its current program.
std::vector<uint8_t> BuildProgramDumpRequest(int channel);
bool IsProgramDumpRequest(const uint8_t* bytes, size_t length, int channel);
// Whether a message starts as a current program dump on `channel` (F0 42 3g 50 40), whatever
// follows: a dump cut short or too long is still one, and can be said to be broken.
bool IsProgramDumpHeader(const uint8_t* bytes, size_t length, int channel);

// The universal device inquiry, F0 7E nn 06 01 F7: nn is a device's channel less one, or 7F
// for every device.
inline constexpr uint8_t kInquiryEveryDevice = 0x7F;
std::vector<uint8_t> BuildDeviceInquiry(uint8_t nn = kInquiryEveryDevice);
// Whether a message is a device inquiry that a device on `channel` answers.
bool IsDeviceInquiryFor(const uint8_t* bytes, size_t length, int channel);

// What the instrument says of itself: F0 7E 0g 06 02 42 50 00 05 00 v1 v2 v3 v4 F7.
struct InquiryReply {
  int channel = kFirstChannel;
  std::array<uint8_t, 4> version{};
};
inline constexpr size_t kInquiryReplyLength = 15;
std::vector<uint8_t> BuildInquiryReply(const InquiryReply& reply);
// The reply of a Triton, or nothing for any other message.
std::optional<InquiryReply> ParseInquiryReply(const uint8_t* bytes, size_t length);
// The version as the instrument shows it: the first byte, a point, the second in two digits
// ("1.05" for 01 05 00 00). How the instrument fills the four bytes is a guess.
std::string VersionText(const std::array<uint8_t, 4>& version);

}  // namespace vexmora
