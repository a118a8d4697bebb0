// Finding the instrument through a real JACK server (started by `make bench`): the device
// inquiry over every device, from the start to the list of the entries that answered, with a
// stand-in instrument that answers and a peer that never does, so that every run waits out
// the reply time.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <filesystem>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "IsolatedSettings.h"
#include "MainWindow.h"
#include "RtMidiApis.h"
#include "RtMidiInquiry.h"
#include "RtMidiLink.h"
#include "ScriptedDialogs.h"
#include "StandInPeer.h"
#include "StandInProcess.h"

namespace {

using namespace vexmora;
using Clock = std::chrono::steady_clock;

// The device list's entries with both ports, as the window asks them.
std::vector<DeviceEntry> AskedEntries() {
  RtMidiLink lister("Vexmora Bench Lister");
  const std::vector<std::string> inputs = lister.input.ListDevices();
  std::vector<DeviceEntry> asked;
  for (const DeviceEntry& entry : PairDevices(inputs, lister.output.ListDevices()))
    if (!entry.input.empty() && !entry.output.empty()) asked.push_back(entry);
  return asked;
}

// One inquiry from its start to its answer list.
bool TimeOne(RtMidiInquiry& inquiry, benchmark::State& state) {
  const std::vector<DeviceEntry> asked = AskedEntries();  // before the clock starts
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  size_t found = 0;
  const Clock::time_point start = Clock::now();
  inquiry.Start(asked, [&](std::vector<FoundInstrument> instruments) {
    std::lock_guard lock(mutex);
    finished = true;
    found = instruments.size();
    done.notify_all();
  });
  std::unique_lock lock(mutex);
  if (!done.wait_for(lock, std::chrono::seconds(5), [&] { return finished; })) {
    state.SkipWithError("the inquiry did not end");
    return false;
  }
  if (found != 1) {
    state.SkipWithError("the stand-in was not found");
    return false;
  }
  state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  return true;
}

// An inquiry started the moment it is made: the ports it makes ahead are not there yet, and
// the JACK server opens their clients one after the other.
void ColdInquiryWithASilentPeer(benchmark::State& state) {
  test::StandInProcess standIn;
  test::StandInPeer silent("Bench Silent");
  for (auto _ : state) {
    auto inquiry = std::make_unique<RtMidiInquiry>("Vexmora Bench");
    if (!TimeOne(*inquiry, state)) return;
    state.PauseTiming();
    inquiry.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(ColdInquiryWithASilentPeer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// "Refresh": the inquiry again, on the ports of the one before.
void InquiryAgainWithASilentPeer(benchmark::State& state) {
  test::StandInProcess standIn;
  test::StandInPeer silent("Bench Silent");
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

// The program's inquiry, timed from its start to its answer.
class TimedInquiry : public DeviceInquiry {
 public:
  explicit TimedInquiry(DeviceInquiry& real) : real_(real) {}
  void Start(std::vector<DeviceEntry> entries, Done done) override {
    started_ = Clock::now();
    real_.Start(std::move(entries), [this, done = std::move(done)](std::vector<FoundInstrument> found) {
      found_ = found.size();
      seconds_ = std::chrono::duration<double>(Clock::now() - started_).count();
      done(std::move(found));
    });
  }
  void Cancel() override { real_.Cancel(); }
  double Seconds() const { return seconds_; }
  size_t Found() const { return found_; }

 private:
  DeviceInquiry& real_;
  Clock::time_point started_;
  std::atomic<double> seconds_{0};
  std::atomic<size_t> found_{0};
};

// Start-up as the program goes through it: the inquiry made before the window, which starts
// it when it lists the devices, and its answer as the window gets it.
void InquiryAtStartUp(benchmark::State& state) {
  test::StandInProcess standIn;
  test::StandInPeer silent("Bench Silent");
  for (auto _ : state) {
    test::IsolatedSettings settings;
    test::TempDir dir;
    std::filesystem::copy(VEXMORA_DATA_DIR, dir.path(), std::filesystem::copy_options::recursive);
    test::ScriptedDialogs dialogs;
    RtMidiLink link;
    RtMidiInquiry inquiry(kMidiClientName);
    TimedInquiry timed(inquiry);
    ProgramModel model(link.output);
    auto w = std::make_unique<MainWindow>(
        model, dir.path(), dialogs, [](const std::filesystem::path&) { return true; }, nullptr, link.input, link.output, &timed);
    QElapsedTimer limit;
    limit.start();
    while (timed.Seconds() == 0 && limit.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (timed.Found() != 1) {
      state.SkipWithError("the stand-in was not found");
      return;
    }
    state.SetIterationTime(timed.Seconds());
    w.reset();
  }
}
BENCHMARK(InquiryAtStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
