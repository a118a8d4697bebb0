#pragma once
// The instrument's answers to what it received (Data Load Completed, Data Load Error, Data
// Format Error), counted on the MIDI thread and awaited by the output's sender.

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
  bool EverAnswered() const { return Total() > 0; }
  // Waits until more than `seen` answers have arrived, or until `deadline`.
  bool WaitBeyond(uint64_t seen, std::chrono::steady_clock::time_point deadline) const;
  // Wakes every waiter, as when the port closes.
  void WakeAll() { changed_.notify_all(); }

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
