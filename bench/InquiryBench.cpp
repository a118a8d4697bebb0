// Finding the instrument through a real JACK server (started by `make bench`): the device
// inquiry over every device, from the start to the list of the entries that answered, with a
// stand-in instrument that answers and a peer that never does, so that every run waits out
// the reply time. Each runs on the program's JACK link (JackInquiry on its one client) and, for
// comparison, on RtMidi's (RtMidiInquiry). over_wait_ms is how far the slowest run went past
// the reply wait; clients_opened counts the JACK clients opened from the start to the answer
// (per run), clients_before/clients_during those with ports before the start and at the
// answer (the dummy server's "system" among them), program_clients those of the program's
// name at the answer.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "IsolatedSettings.h"
#include "JackClients.h"
#include "JackLink.h"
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

// The entries with both ports, as the window asks them.
std::vector<DeviceEntry> Asked(MidiInputPort& input, MidiOutputPort& output) {
  const std::vector<std::string> inputs = input.ListDevices();
  std::vector<DeviceEntry> asked;
  for (const DeviceEntry& entry : PairDevices(inputs, output.ListDevices()))
    if (!entry.input.empty() && !entry.output.empty()) asked.push_back(entry);
  return asked;
}

// RtMidi's ports asked for JACK, which the program leaves to its own client: for comparison.
struct RtMidiOnJack : RtMidiLink {
  explicit RtMidiOnJack(const std::string& client = kMidiClientName) : RtMidiLink(client, RtMidiJack::Take) {}
};

// The inquiry on RtMidi, made on its own as the program made it on JACK; the devices are
// listed through a link of the bench's own.
struct OnRtMidi {
  static constexpr std::chrono::milliseconds kReplyWait = RtMidiInquiry::kReplyWait;
  explicit OnRtMidi(const std::string& client) : inquiry(client, RtMidiJack::Take) {}
  std::vector<DeviceEntry> Entries() {
    RtMidiOnJack lister("Vexmora Bench Lister");
    return Asked(lister.input, lister.output);
  }
  DeviceInquiry& Inquiry() { return inquiry; }
  RtMidiInquiry inquiry;
};

// The inquiry on the program's JACK link, which lists the devices itself.
struct OnJack {
  static constexpr std::chrono::milliseconds kReplyWait = JackInquiry::kReplyWait;
  explicit OnJack(const std::string& client) : link(client) {}
  std::vector<DeviceEntry> Entries() { return Asked(link.input, link.output); }
  DeviceInquiry& Inquiry() { return link.inquiry; }
  JackLink link;
};

constexpr const char* kClient = "Vexmora Bench";

struct Figures {
  double over_wait_ms = 0;  // the slowest run's
  size_t opened = 0;        // over all runs
  size_t before = 0, during = 0, program = 0;
  void Report(benchmark::State& state) const {
    state.counters["over_wait_ms"] = over_wait_ms;
    state.counters["clients_opened"] = static_cast<double>(opened) / static_cast<double>(state.iterations());
    state.counters["clients_before"] = static_cast<double>(before);
    state.counters["clients_during"] = static_cast<double>(during);
    state.counters["program_clients"] = static_cast<double>(program);
  }
};

// One inquiry from its start to its answer list; the caller tells the time to the benchmark
// (a first run before the timed ones must not add to them).
template <typename On>
std::optional<double> TimeOne(On& on, bench::JackClients& clients, Figures& figures, benchmark::State& state) {
  const std::vector<DeviceEntry> asked = on.Entries();  // before the clock and the count start
  figures.before = clients.WithPorts();
  clients.StartCounting();
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  size_t found = 0;
  Clock::time_point end;
  const Clock::time_point start = Clock::now();
  on.Inquiry().Start(asked, [&](std::vector<FoundInstrument> instruments) {
    const Clock::time_point answered = Clock::now();
    // The inquiry's ports are still open here.
    const size_t during = clients.WithPorts();
    const size_t program = clients.WithPorts(kClient);
    std::lock_guard lock(mutex);
    end = answered;
    figures.during = during;
    figures.program = program;
    finished = true;
    found = instruments.size();
    done.notify_all();
  });
  std::unique_lock lock(mutex);
  if (!done.wait_for(lock, std::chrono::seconds(5), [&] { return finished; })) {
    state.SkipWithError("the inquiry did not end");
    return std::nullopt;
  }
  if (found != 1) {
    state.SkipWithError("the stand-in was not found");
    return std::nullopt;
  }
  const std::chrono::duration<double> seconds = end - start;
  figures.over_wait_ms =
      std::max(figures.over_wait_ms, std::chrono::duration<double, std::milli>(seconds - On::kReplyWait).count());
  figures.opened += clients.Opened();
  return seconds.count();
}

// An inquiry started the moment it is made. On RtMidi the objects it makes ahead are not
// there yet, and the JACK server opens their clients one after the other; on JACK it asks
// through ports of the program's client, which is open already.
template <typename On>
void ColdInquiryWithASilentPeer(benchmark::State& state) {
  test::StandInProcess standIn;
  test::StandInPeer silent("Bench Silent");
  bench::JackClients clients;
  Figures figures;
  for (auto _ : state) {
    auto on = std::make_unique<On>(kClient);
    const std::optional<double> seconds = TimeOne(*on, clients, figures, state);
    if (!seconds) return;
    state.SetIterationTime(*seconds);
    state.PauseTiming();
    on.reset();
    state.ResumeTiming();
  }
  figures.Report(state);
}
BENCHMARK(ColdInquiryWithASilentPeer<OnRtMidi>)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(ColdInquiryWithASilentPeer<OnJack>)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// "Refresh": the inquiry again, on the ports of the one before.
template <typename On>
void InquiryAgainWithASilentPeer(benchmark::State& state) {
  test::StandInProcess standIn;
  test::StandInPeer silent("Bench Silent");
  bench::JackClients clients;
  Figures figures;
  On on(kClient);
  if (!TimeOne(on, clients, figures, state)) return;
  figures = {};
  for (auto _ : state) {
    // A refresh comes seconds after the one before, whose ports have closed by then.
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    state.ResumeTiming();
    const std::optional<double> seconds = TimeOne(on, clients, figures, state);
    if (!seconds) return;
    state.SetIterationTime(*seconds);
  }
  figures.Report(state);
}
BENCHMARK(InquiryAgainWithASilentPeer<OnRtMidi>)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(InquiryAgainWithASilentPeer<OnJack>)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The device lists as the window reads them, and the clients opened over all the listings.
template <typename Link>
void ListDevices(benchmark::State& state) {
  test::StandInProcess standIn;
  test::StandInPeer silent("Bench Silent");
  bench::JackClients clients;
  Link link(kClient);
  size_t entries = 0;
  clients.StartCounting();
  for (auto _ : state) entries = Asked(link.input, link.output).size();
  state.counters["clients_opened_in_all"] = static_cast<double>(clients.Opened());
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(ListDevices<RtMidiOnJack>)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListDevices<JackLink>)->Unit(benchmark::kMicrosecond);

// The program's inquiry, timed from its start to its answer (on the inquiry's thread) and to
// the window having shown it: its call reaches the window's thread just after the window's.
class TimedInquiry : public DeviceInquiry {
 public:
  explicit TimedInquiry(DeviceInquiry& real) : real_(real) {}
  void Start(std::vector<DeviceEntry> entries, Done done) override {
    started_ = Clock::now();
    real_.Start(std::move(entries), [this, done = std::move(done)](std::vector<FoundInstrument> found) {
      found_ = found.size();
      answered_ = Seconds(Clock::now());
      done(std::move(found));
      QMetaObject::invokeMethod(
          qApp,
          [this] {
            shown_ = Seconds(Clock::now());
            onShown_();
          },
          Qt::QueuedConnection);
    });
  }
  void Cancel() override { real_.Cancel(); }
  // Called on the window's thread once the window has shown the answer.
  void OnShown(std::function<void()> shown) { onShown_ = std::move(shown); }
  double Answered() const { return answered_; }
  double Shown() const { return shown_; }
  size_t Found() const { return found_; }

 private:
  double Seconds(Clock::time_point at) const { return std::chrono::duration<double>(at - started_).count(); }

  DeviceInquiry& real_;
  Clock::time_point started_;
  std::function<void()> onShown_ = [] {};
  std::atomic<double> answered_{0};
  double shown_ = 0;
  std::atomic<size_t> found_{0};
};

// The ports and the inquiry of the window, as the program makes them on each system.
struct RtMidiProgram {
  static constexpr std::chrono::milliseconds kReplyWait = RtMidiInquiry::kReplyWait;
  RtMidiProgram() : inquiry(kMidiClientName, RtMidiJack::Take) {}
  MidiInputPort& Input() { return link.input; }
  MidiOutputPort& Output() { return link.output; }
  DeviceInquiry& Inquiry() { return inquiry; }
  RtMidiOnJack link;
  RtMidiInquiry inquiry;
};
struct JackProgram {
  static constexpr std::chrono::milliseconds kReplyWait = JackInquiry::kReplyWait;
  MidiInputPort& Input() { return link.input; }
  MidiOutputPort& Output() { return link.output; }
  DeviceInquiry& Inquiry() { return link.inquiry; }
  JackLink link{kMidiClientName};
};

// Start-up as the program goes through it: the inquiry made before the window, which starts
// it when it lists the devices, and its answer as the window shows it. answer_ms is the
// time to the answer on the inquiry's thread.
template <typename Program>
void InquiryAtStartUp(benchmark::State& state) {
  test::StandInProcess standIn;
  test::StandInPeer silent("Bench Silent");
  bench::JackClients clients;
  double overWait = 0, answered = 0;
  size_t opened = 0;
  for (auto _ : state) {
    test::IsolatedSettings settings;
    test::TempDir dir;
    std::filesystem::copy(VEXMORA_DATA_DIR, dir.path(), std::filesystem::copy_options::recursive);
    test::ScriptedDialogs dialogs;
    auto program = std::make_unique<Program>();
    TimedInquiry timed(program->Inquiry());
    QEventLoop loop;
    timed.OnShown([&] { loop.quit(); });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    clients.StartCounting();
    ProgramModel model(program->Output());
    auto w = std::make_unique<MainWindow>(
        model, dir.path(), dialogs, [](const std::filesystem::path&) { return true; }, nullptr, program->Input(),
        program->Output(), &timed);
    if (timed.Shown() == 0) loop.exec();
    if (timed.Found() != 1) {
      state.SkipWithError("the stand-in was not found");
      return;
    }
    state.SetIterationTime(timed.Shown());
    overWait = std::max(overWait, timed.Shown() * 1e3 - static_cast<double>(Program::kReplyWait.count()));
    answered += timed.Answered() * 1e3;
    opened += clients.Opened();
    w.reset();
  }
  state.counters["over_wait_ms"] = overWait;
  state.counters["answer_ms"] = answered / static_cast<double>(state.iterations());
  state.counters["clients_opened"] = static_cast<double>(opened) / static_cast<double>(state.iterations());
}
BENCHMARK(InquiryAtStartUp<RtMidiProgram>)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(InquiryAtStartUp<JackProgram>)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
