// The link through a real JACK server (started by `make bench`): a sound load to a silent
// and to an answering instrument through the output's real wire, the device check's cost per
// message, and how long the window's event loop stalls when the user disconnects or closes
// the window during a load.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "PeerDevice.h"
#include "EventLoopWatch.h"
#include "JackEditor.h"
#include "JackWatch.h"
#include "RtMidiLink.h"
#include "StandInPeer.h"

namespace {

using namespace vexmora;
using Clock = std::chrono::steady_clock;

constexpr int kLoad = 367;
// 367 messages of 13 bytes at 320 us a byte.
constexpr double kCableSeconds = kLoad * 13 * 320e-6;


// 367 parameter changes handed to the output at once, as a sound load does, and the time
// until the last one has arrived at the peer.
void Load(benchmark::State& state, bool answers) {
  double longestGap = 0;  // over all iterations
  for (auto _ : state) {
    test::StandInPeer peer("Bench Peer", answers);
    RtMidiLink link("Vexmora Bench", RtMidiJack::Take);
    if (!test::ChoosePeer(link.input, link.output, "Bench Peer")) {
      state.SkipWithError("no JACK server with the peer: run through `make bench`");
      return;
    }
    if (!link.output.Open() || !link.input.Open()) {
      state.SkipWithError("the peer's ports do not open");
      return;
    }
    link.input.Start();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kLoad; ++i) {
      const uint8_t message[13] = {
          0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, static_cast<uint8_t>(i >> 7), static_cast<uint8_t>(i & 0x7F),
          0,    0,    0,    5,    0xF7};
      link.output.SendSysEx(message, sizeof message);
    }
    while (peer.Count() < static_cast<size_t>(kLoad) && Clock::now() - start < std::chrono::seconds(60))
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    const std::vector<Clock::time_point> at = peer.ReceivedAt();
    const double seconds = std::chrono::duration<double>(at.back() - start).count();
    int overTwoCycles = 0;
    for (size_t i = 1; i < at.size(); ++i) {
      const double gap = std::chrono::duration<double, std::milli>(at[i] - at[i - 1]).count();
      longestGap = std::max(longestGap, gap);
      overTwoCycles += gap > 6.0;
    }
    state.counters["gaps_over_6ms"] = overTwoCycles;
    state.SetIterationTime(seconds);
    state.counters["messages"] = static_cast<double>(at.size());
    state.counters["messages_per_s"] = kLoad / seconds;
    state.counters["of_cable_time_pct"] = 100.0 * seconds / kCableSeconds;
    state.counters["longest_gap_ms"] = longestGap;
    state.counters["answer_timeouts"] = static_cast<double>(link.output.Stats().answerTimeouts);
  }
}

void LoadToASilentInstrument(benchmark::State& state) { Load(state, false); }
BENCHMARK(LoadToASilentInstrument)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

void LoadToAnAnsweringInstrument(benchmark::State& state) { Load(state, true); }
BENCHMARK(LoadToAnAnsweringInstrument)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

// What the sender thread pays before each message to know that the device is still there.
void DeviceCheckPerMessage(benchmark::State& state) {
  test::StandInPeer peer("Bench Peer");
  std::unique_ptr<JackWatch> watch;
  try {
    watch = std::make_unique<JackWatch>("Vexmora Bench", peer.InPortName());
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(watch->ServerGone());
    benchmark::DoNotOptimize(watch->PortThere());
  }
}
BENCHMARK(DeviceCheckPerMessage);

// The editor with a load under way to a silent peer; `stop` disconnects or closes the window.
// The counter is the longest time the event loop did not run, in milliseconds.
void StallDuringALoad(benchmark::State& state, const std::function<void(MainWindow&)>& stop) {
  double longest = 0;
  for (auto _ : state) {
    test::StandInPeer peer("Bench Peer");
    test::JackEditor editor(false, nullptr, "Vexmora Bench");
    editor.dialogs.confirmAnswers = {true};
    std::unique_ptr<MainWindow>& w = editor.w;
    const int index = editor.IndexOf("Bench Peer");
    if (index < 0) {
      state.SkipWithError("no JACK server with the peer: run through `make bench`");
      return;
    }
    editor.Choose(index);
    w->midiPage()->ConnectChk->click();
    w->initSoundItem()->trigger();
    while (peer.Count() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    test::EventLoopWatch loop;
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 50) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    loop.Reset();
    stop(*w);
    settle.restart();
    while (settle.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    longest = std::max(longest, static_cast<double>(loop.LongestStall()));
    state.counters["longest_stall_ms"] = longest;  // over all iterations
    state.counters["not_sent"] = static_cast<double>(kLoad - static_cast<int>(peer.Count()));
  }
}

void StallWhenDisconnectingDuringALoad(benchmark::State& state) {
  StallDuringALoad(state, [](MainWindow& w) { w.midiPage()->ConnectChk->click(); });
}
BENCHMARK(StallWhenDisconnectingDuringALoad)->Iterations(5)->Unit(benchmark::kMillisecond);

void StallWhenClosingDuringALoad(benchmark::State& state) {
  StallDuringALoad(state, [](MainWindow& w) { w.close(); });
}
BENCHMARK(StallWhenClosingDuringALoad)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
