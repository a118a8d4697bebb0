#pragma once
// The input port's queue: filled on the MIDI thread, drained on the GUI thread, bounded so
// that a flood cannot grow it without end.

#include <deque>
#include <mutex>

#include "MidiPorts.h"

namespace vexmora {

class EventQueue {
 public:
  explicit EventQueue(size_t capacity) : capacity_(capacity) {}

  // False (and the event dropped) when the queue is full.
  bool Push(MidiEvent event) {
    std::lock_guard lock(mutex_);
    if (events_.size() >= capacity_) {
      ++dropped_;
      return false;
    }
    events_.push_back(std::move(event));
    return true;
  }
  bool Pop(MidiEvent& event) {
    std::lock_guard lock(mutex_);
    if (events_.empty()) return false;
    event = std::move(events_.front());
    events_.pop_front();
    return true;
  }
  size_t Size() const {
    std::lock_guard lock(mutex_);
    return events_.size();
  }
  size_t Dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
  }
  size_t Capacity() const { return capacity_; }

 private:
  const size_t capacity_;
  mutable std::mutex mutex_;
  std::deque<MidiEvent> events_;
  size_t dropped_ = 0;
};

}  // namespace vexmora
