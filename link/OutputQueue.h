#pragma once
// The messages waiting for the wire, oldest first. A parameter change for a parameter whose
// earlier change still waits takes that one's place with its value, so a knob turned or a
// slider dragged faster than the instrument answers never builds a backlog, and the rows keep
// their order.
//
// The rule that keeps the instrument's end state: a change replaces the most recent waiting
// change of the same parameter (the same channel, mode and address) only when nothing but
// parameter changes of other parameters was queued after it. Those set one parameter each and
// end the same in either order; any other message (a program dump, a dump request, a note, a
// change of another mode) depends on or resets what came before, so a change queued after it
// is queued after it, and never moves before it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vexmora {

// The parameter a 13-byte parameter change sets: its channel, mode and address bytes; nothing
// for any other message.
std::optional<uint64_t> ParameterOf(const uint8_t* bytes, size_t length);

class OutputQueue {
 public:
  // Queues the message, or puts its value into the waiting change it replaces: then true.
  bool Push(const uint8_t* bytes, size_t length);
  bool Empty() const { return messages_.empty(); }
  size_t Size() const { return messages_.size(); }
  // The oldest message, taken out: it can no longer be replaced. Only while not Empty().
  std::vector<uint8_t> Pop();
  // Drops everything waiting; returns how many.
  size_t Clear();

 private:
  // Messages are numbered as they are queued; the front has number front_.
  std::deque<std::vector<uint8_t>> messages_;
  uint64_t front_ = 0;
  // The last message queued that is not a parameter change, plus one (0: none yet).
  uint64_t afterBarrier_ = 0;
  // The number of the most recent waiting change of each parameter.
  std::unordered_map<uint64_t, uint64_t> latest_;
};

}  // namespace vexmora
