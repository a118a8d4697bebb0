/*
 * A first-in, first-out queue in which a new parameter change overwrites the value of one still
 * waiting for the same parameter. Messages are numbered consecutively and `front_` is the oldest
 * one's number, so a message's index is its number minus `front_`.
 */
#include "OutputQueue.h"

#include "SysExBytes.h"

namespace vexmora {

namespace {

// F0 42 3g 50 41 mm aa aa bb bb vv vv F7: the value is bytes 10 and 11.
constexpr size_t kValueAt = 10;

}  // namespace

std::optional<uint64_t> ParameterOf(const uint8_t* bytes, size_t length) {
  if (length != kParamChangeLength || bytes[0] != kSysExStart || bytes[1] != kKorgId || !ChannelOfFormatByte(bytes[2]) ||
      bytes[3] != kTritonId || bytes[4] != kParameterChange || bytes[length - 1] != kSysExEnd)
    return std::nullopt;
  uint64_t key = 0;
  // Bytes 2 to 9 fill the 64 bits exactly, so the channel is part of the key.
  for (size_t i = 2; i < kValueAt; ++i) key = key << 8 | bytes[i];
  return key;
}

bool OutputQueue::Push(const uint8_t* bytes, size_t length) {
  const uint64_t number = front_ + messages_.size();
  const std::optional<uint64_t> parameter = ParameterOf(bytes, length);
  if (!parameter) {
    // Later changes may not merge across this message: with a change as 0 and this as 1, the same
    // parameter again is appended as 2.
    afterBarrier_ = number + 1;
    messages_.emplace_back(bytes, bytes + length);
    return false;
  }
  const auto found = latest_.find(*parameter);
  if (found != latest_.end() && found->second >= front_ && found->second >= afterBarrier_) {
    std::vector<uint8_t>& waiting = messages_[found->second - front_];
    waiting[kValueAt] = bytes[kValueAt];
    waiting[kValueAt + 1] = bytes[kValueAt + 1];
    return true;
  }
  latest_[*parameter] = number;
  messages_.emplace_back(bytes, bytes + length);
  return false;
}

std::vector<uint8_t> OutputQueue::Pop() {
  std::vector<uint8_t> message = std::move(messages_.front());
  messages_.pop_front();
  if (const std::optional<uint64_t> parameter = ParameterOf(message.data(), message.size())) {
    const auto found = latest_.find(*parameter);
    // A newer change behind a barrier may own the entry by now; then it stays.
    if (found != latest_.end() && found->second == front_) latest_.erase(found);
  }
  ++front_;
  return message;
}

size_t OutputQueue::Clear() {
  const size_t dropped = messages_.size();
  // Skips the dropped numbers, so none is used twice.
  front_ += dropped;
  messages_.clear();
  latest_.clear();
  return dropped;
}

}  // namespace vexmora
