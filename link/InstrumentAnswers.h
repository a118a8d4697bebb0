#pragma once
// The instrument's answers to what it received (Data Load Completed, Data Load Error, Data
// Format Error), counted on the MIDI thread and awaited by the output's sender, and the dumps
// it sends, which answer a dump request and show it is there as well.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "SysExBytes.h"

namespace vexmora {

class InstrumentAnswers {
 public:
  // One whole message from the instrument on `channel`, as every input port hands it over
  // on its MIDI thread: an answer is recorded, a program dump counted as a reply.
  void Hear(const uint8_t* bytes, size_t length, int channel);
  void Record(InstrumentAnswer answer);
  uint64_t Total() const;
  // Waits until `total` answers have arrived in all, until `deadline`, or until `cancel` is
  // set and Wake() called; true when the answers are there.
  bool WaitForTotal(uint64_t total, std::chrono::steady_clock::time_point deadline,
                    const std::atomic<bool>& cancel) const;
  // Wakes every waiter, so that one whose `cancel` was set returns.
  void Wake() const;

  uint64_t Completed() const;
  uint64_t LoadErrors() const;
  uint64_t FormatErrors() const;
  // Program dumps heard: not counted in Total(), since a dump answers no parameter change.
  uint64_t Replies() const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  uint64_t completed_ = 0;
  uint64_t loadErrors_ = 0;
  uint64_t formatErrors_ = 0;
  uint64_t replies_ = 0;
};

}  // namespace vexmora
