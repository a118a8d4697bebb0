#pragma once
// What an input port drops instead of handing it on: messages it had no room for, and System
// Exclusive messages too long to assemble.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vexmora {

// The longest System Exclusive message an input assembles and hands on: far longer than any
// the instrument sends (a program dump has 625 bytes), short enough that a device that never
// ends its message costs the program no more than this.
inline constexpr size_t kLongestSysEx = size_t(1) << 16;

// Counted from the port's creation on; a connection's own are Since what it had at the start.
struct InputLosses {
  uint64_t fellBehind = 0;   // no room in the queue (or the system's buffer): the reader fell behind
  uint64_t tooLong = 0;      // System Exclusive longer than kLongestSysEx, ended or not
  uint64_t lastTooLong = 0;  // how many bytes the last of them had, as far as it came

  InputLosses Since(const InputLosses& before) const {
    return {fellBehind - before.fellBehind, tooLong - before.tooLong, tooLong > before.tooLong ? lastTooLong : 0};
  }
};

// "The instrument sent a message of 1048576 bytes, longer than the 65536 bytes the editor
// reads; it was dropped." for the last of `lost`'s too long messages; empty without one.
inline std::string TooLongText(const InputLosses& lost) {
  if (lost.tooLong == 0) return {};
  return "The instrument sent a message of " + std::to_string(lost.lastTooLong) + " bytes, longer than the " +
         std::to_string(kLongestSysEx) + " bytes the editor reads; it was dropped.";
}

}  // namespace vexmora
