#pragma once
// The instrument's answers to what it received (Data Load Completed, Data Load Error, Data
// Format Error, and the dump a dump request asked for), counted on the MIDI thread and awaited
// by the output's sender. The instrument answers in order and the answers carry no number: each
// one is the answer to the oldest message still awaiting one, which is how a refusal finds the
// message it refuses.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "Refusal.h"
#include "SysExBytes.h"

namespace vexmora {

class InstrumentAnswers {
 public:
  using Clock = std::chrono::steady_clock;
  // Refusals kept for the window at most; older ones go first when nobody takes them.
  static constexpr size_t kRefusalsKept = 1024;

  // What every input hands over of each System Exclusive message it receives, on its MIDI
  // thread: an answer on `channel` is recorded, and so is a current program dump on it while a
  // dump request awaits its answer. Anything else is no answer. It locks, and allocates when it
  // keeps a refusal: a backend whose MIDI thread may do neither calls it from the thread it hands
  // the messages to.
  void Hear(const uint8_t* bytes, size_t length, int channel);
  // An answer that came now.
  void Record(InstrumentAnswer answer);

  // The sender's side. A message is about to reach the wire: the next answer is its, unless
  // that comes after `deadline`, by which the message counts as unanswered. A dump request is
  // answered by the dump.
  void Expect(const std::vector<uint8_t>& message, Clock::time_point deadline);
  // The message last expected did not reach the wire after all.
  void Withdraw();
  // A new connection: what awaited an answer and the refusals not yet taken belong to the one before.
  void Restart();

  uint64_t Total() const;
  // Waits until `total` answers have arrived in all, until `deadline`, or until `cancel` is
  // set and Wake() called; true when the answers are there.
  bool WaitForTotal(uint64_t total, Clock::time_point deadline, const std::atomic<bool>& cancel) const;
  // Wakes every waiter, so that one whose `cancel` was set returns.
  void Wake() const;

  uint64_t Completed() const;
  uint64_t LoadErrors() const;
  uint64_t FormatErrors() const;
  // Dumps that answered a dump request.
  uint64_t Dumps() const;

  // The refused messages since the last call, and the addresses taken again after a refusal.
  std::vector<Refusal> TakeRefusals();

 private:
  struct Awaited {
    std::vector<uint8_t> message;
    Clock::time_point deadline;
    std::optional<int> dumpOn;  // a dump request: the channel its dump comes on
  };
  // Pairs an answer that came at `at` with its message; false for a dump nothing asked for.
  bool Match(InstrumentAnswer answer, std::optional<int> dumpOn, Clock::time_point at);
  void Note(InstrumentAnswer answer, std::vector<uint8_t> message);

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  uint64_t completed_ = 0;
  uint64_t loadErrors_ = 0;
  uint64_t formatErrors_ = 0;
  uint64_t dumps_ = 0;
  std::deque<Awaited> awaited_;
  std::deque<Refusal> refusals_;
  // The parameter addresses (ID, SUB ID) refused in this connection and not taken since.
  std::set<std::pair<uint32_t, uint32_t>> refused_;
};

}  // namespace vexmora
