#pragma once
// Every byte of the instrument's System Exclusive messages is built or recognised here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vexmora {

inline constexpr uint8_t kSysExStart = 0xF0;
inline constexpr uint8_t kSysExEnd = 0xF7;
inline constexpr uint8_t kKorgId = 0x42;
inline constexpr uint8_t kFormatChannel1 = 0x30;  // 3g with g the global MIDI channel, here 1
inline constexpr uint8_t kTritonId = 0x50;
inline constexpr uint8_t kParameterChange = 0x41;
inline constexpr uint8_t kProgramEditMode = 0x03;
inline constexpr uint8_t kDataLoadCompleted = 0x23;
inline constexpr uint8_t kDataLoadError = 0x24;
inline constexpr uint8_t kDataFormatError = 0x26;

inline constexpr size_t kParamChangeLength = 13;
using ParamChangeBytes = std::array<uint8_t, kParamChangeLength>;

// F0 42 30 50 41 03, the address words A and B and the value word V, F7. Only the low 16
// bits of each word reach the message, high byte first.
ParamChangeBytes BuildParamChange(uint32_t a, uint32_t b, uint32_t v);

// Between F0 and F7 every byte of a System Exclusive message is below 80h; a byte of 80h or
// more is a status byte to every device on the cable (FF resets them all).
bool DataBytesValid(const ParamChangeBytes& message);

// What an incoming message says about the last message the instrument received.
enum class InstrumentAnswer { None, Completed, LoadError, FormatError };

// F0 42 3g 50 23 F7 and its kin, on any global channel g.
InstrumentAnswer ClassifyAnswer(const uint8_t* bytes, size_t length);

}  // namespace vexmora
