// Finding the instrument through a real JACK server (started by `make bench`): the device
// inquiry over every device, from the start to the list of the entries that answered, with a
// peer present that never answers, so that every run waits out the reply time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "RtMidiApis.h"
#include "RtMidiInquiry.h"
#include "TritonPeer.h"

namespace {

using namespace vexmora;
using Clock = std::chrono::steady_clock;

// One inquiry from its start to its answer list.
bool TimeOne(RtMidiInquiry& inquiry, benchmark::State& state) {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  const Clock::time_point start = Clock::now();
  inquiry.Start("", [&](std::vector<FoundInstrument>) {
    std::lock_guard lock(mutex);
    finished = true;
    done.notify_all();
  });
  std::unique_lock lock(mutex);
  if (!done.wait_for(lock, std::chrono::seconds(5), [&] { return finished; })) {
    state.SkipWithError("the inquiry did not end");
    return false;
  }
  state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  return true;
}

// The first inquiry of a run of the editor: its ports are made as it goes.
void FirstInquiryWithASilentPeer(benchmark::State& state) {
  test::TritonPeer silent("Bench Silent");
  for (auto _ : state) {
    auto inquiry = std::make_unique<RtMidiInquiry>("Vexmora Bench");
    if (!TimeOne(*inquiry, state)) return;
    state.PauseTiming();
    inquiry.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(FirstInquiryWithASilentPeer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// "Refresh": the inquiry again, on the ports of the one before.
void InquiryAgainWithASilentPeer(benchmark::State& state) {
  test::TritonPeer silent("Bench Silent");
  RtMidiInquiry inquiry("Vexmora Bench");
  TimeOne(inquiry, state);
  for (auto _ : state) {
    // A refresh comes seconds after the one before, whose ports have closed by then.
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    state.ResumeTiming();
    if (!TimeOne(inquiry, state)) return;
  }
}
BENCHMARK(InquiryAgainWithASilentPeer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
