#pragma once
// A fuzz input read as the messages a wire would bring: each up to and with its F7, the last
// one to the end of the input.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "SysExBytes.h"

namespace vexmora::fuzz {

// The message that starts at `start`; `start` moves past it.
inline std::span<const uint8_t> NextMessage(const uint8_t* data, size_t size, size_t& start) {
  size_t end = start;
  while (end < size && data[end] != kSysExEnd) ++end;
  const size_t length = std::min(end + 1, size) - start;
  const std::span<const uint8_t> message(data + start, length);
  start += length;
  return message;
}

}  // namespace vexmora::fuzz
