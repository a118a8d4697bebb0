#pragma once
// The instrument's answers to what it received (Data Load Completed, Data Load Error, Data
// Format Error), counted on the MIDI thread and awaited by the output's sender.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "SysExBytes.h"

namespace vexmora {

class InstrumentAnswers {
 public:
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

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  uint64_t completed_ = 0;
  uint64_t loadErrors_ = 0;
  uint64_t formatErrors_ = 0;
};

}  // namespace vexmora
