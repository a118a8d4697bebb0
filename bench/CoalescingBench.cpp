// A drag against an instrument that answers each message 20 ms after it came: 100 positions,
// one every `step` ms (20: a drag of 2 s; 0: all at once), each moving `rows` rows (a knob: 1;
// a morph: several). The time is from the last position
// queued to the last message gone; the counters say how many messages left and how many merged
// into one still waiting. Without the merging each position's every row would wait its turn.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "InstrumentAnswers.h"
#include "PacedSender.h"
#include "SysExBytes.h"

namespace {

using namespace vexmora;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Answers every message with Data Load Completed after `delay`, in order, on its own thread.
class SlowInstrument {
 public:
  explicit SlowInstrument(std::chrono::milliseconds delay) : delay_(delay) {}
  ~SlowInstrument() {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    due_.notify_all();
    thread_.join();
  }
  PacedSender::Wire Wire() {
    return [this](const std::vector<uint8_t>&) {
      std::lock_guard lock(mutex_);
      due_at_.push_back(Clock::now() + delay_);
      due_.notify_all();
    };
  }
  InstrumentAnswers answers;

 private:
  void Answer() {
    const std::vector<uint8_t> completed = BuildAnswer(InstrumentAnswer::Completed, 1);
    std::unique_lock lock(mutex_);
    for (;;) {
      due_.wait(lock, [this] { return closing_ || !due_at_.empty(); });
      if (closing_) return;
      if (due_.wait_until(lock, due_at_.front(), [this] { return closing_; })) return;
      due_at_.pop_front();
      lock.unlock();
      answers.Hear(completed.data(), completed.size(), 1);
      lock.lock();
    }
  }
  const std::chrono::milliseconds delay_;
  std::mutex mutex_;
  std::condition_variable due_;
  std::deque<Clock::time_point> due_at_;
  bool closing_ = false;
  std::thread thread_{[this] { Answer(); }};
};

void DragAgainstAnInstrumentAnsweringAfter20ms(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  constexpr int kPositions = 100;
  const std::chrono::milliseconds step(state.range(1));
  uint64_t sent = 0, replaced = 0;
  for (auto _ : state) {
    SlowInstrument instrument(20ms);
    PacedSender sender(instrument.Wire(), instrument.answers);
    Clock::time_point next = Clock::now();
    for (int p = 0; p < kPositions; ++p) {
      std::this_thread::sleep_until(next);
      next += step;
      for (int r = 0; r < rows; ++r) {
        const ParamChangeBytes m = BuildParamChange(0x0100 + r, 0, p, 1);
        sender.Enqueue(m.data(), m.size());
      }
    }
    const Clock::time_point dragEnd = Clock::now();
    sender.WaitUntilIdle(60s);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - dragEnd).count());
    sent = sender.Sent();
    replaced = sender.Replaced();
  }
  state.counters["queued"] = static_cast<double>(kPositions * rows);
  state.counters["sent"] = static_cast<double>(sent);
  state.counters["replaced"] = static_cast<double>(replaced);
}
BENCHMARK(DragAgainstAnInstrumentAnsweringAfter20ms)
    ->ArgNames({"rows", "step_ms"})
    ->Args({1, 20})
    ->Args({8, 20})
    ->Args({1, 0})
    ->Args({8, 0})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
