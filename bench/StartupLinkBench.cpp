// Start-up as main() goes through it, until the main window is shown and exposed: the sponsor
// window, the program's link (its own JACK client joined with RtMidi's other systems),
// the window on it with the device inquiry, and the device watch. `make bench` runs it with a
// JACK server and again with JACK_DEFAULT_SERVER naming none. link_ms, window_ms and watch_ms
// are the shares of the link, the window's making and the watch; jack says whether a JACK
// server answered; with a server, clients_opened counts the JACK clients opened per start-up until the
// window was exposed. peers:1 adds the stand-in and a silent peer, so the
// window lists two devices and asks them (a JACK server is needed).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "IsolatedSettings.h"
#include "JackClients.h"
#include "MainWindow.h"
#include "ProgramLink.h"
#include "ScriptedDialogs.h"
#include "SponsorWindow.h"
#include "StandInPeer.h"
#include "StandInProcess.h"
#include "TempDir.h"

namespace {

using namespace vexmora;
using Clock = std::chrono::steady_clock;

// The moment a widget's window is first exposed, noted from the application's events.
class ExposeWatch : public QObject {
 public:
  explicit ExposeWatch(const QWidget*& widget) : widget_(widget) { qApp->installEventFilter(this); }
  ~ExposeWatch() override { qApp->removeEventFilter(this); }
  // Waits for the exposure unless it came already; false after `limit`.
  bool Wait(std::chrono::milliseconds limit) {
    if (!at_) {
      QTimer::singleShot(limit, &loop_, &QEventLoop::quit);
      loop_.exec();
    }
    return at_.has_value();
  }
  Clock::time_point At() const { return *at_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && !at_ && widget_ && watched == widget_->windowHandle()) {
      if (static_cast<QWindow*>(watched)->isExposed()) {
        at_ = Clock::now();
        loop_.quit();
      }
    }
    return false;
  }

 private:
  const QWidget*& widget_;
  std::optional<Clock::time_point> at_;
  QEventLoop loop_;
};

// What main() makes, in its order; gone in the reverse order.
struct Program {
  std::unique_ptr<ProgramLink> link;
  std::unique_ptr<ProgramModel> model;
  std::unique_ptr<MainWindow> window;
};

void StartUpToTheWindow(benchmark::State& state) {
  std::optional<test::StandInProcess> standIn;
  std::optional<test::StandInPeer> silent;
  bench::JackClients clients;
  if (state.range(0)) {
    if (!clients.Running()) return state.SkipWithError("the peers need a JACK server: run through `make bench`");
    standIn.emplace();
    silent.emplace("Bench Silent");
  }
  test::TempDir dir;
  std::filesystem::copy(VEXMORA_DATA_DIR, dir.path(), std::filesystem::copy_options::recursive);
  double linkSeconds = 0, windowSeconds = 0, watchSeconds = 0;
  size_t opened = 0;
  bool jack = false;
  for (auto _ : state) {
    test::IsolatedSettings settings;
    test::ScriptedDialogs dialogs;
    Program p;
    const QWidget* shown = nullptr;
    ExposeWatch exposed(shown);
    clients.StartCounting();
    const Clock::time_point start = Clock::now();

    auto* sponsor = new SponsorWindow;
    sponsor->show();
    QApplication::processEvents();
    const Clock::time_point linkStart = Clock::now();
    p.link = std::make_unique<ProgramLink>();
    linkSeconds += std::chrono::duration<double>(Clock::now() - linkStart).count();
    const Clock::time_point windowStart = Clock::now();
    p.model = std::make_unique<ProgramModel>(p.link->output);
    p.window = std::make_unique<MainWindow>(
        *p.model, FoldersOfProgramIn(dir.path()), dialogs, [](const std::filesystem::path&) { return true; },
        sponsor, p.link->input, p.link->output, &p.link->Inquiry());
    const Clock::time_point watchStart = Clock::now();
    windowSeconds += std::chrono::duration<double>(watchStart - windowStart).count();
    p.window->midiPage()->WatchDevices(p.link->Watch());
    watchSeconds += std::chrono::duration<double>(Clock::now() - watchStart).count();
    shown = p.window.get();
    p.window->show();
    sponsor->raise();
    if (!exposed.Wait(std::chrono::seconds(10))) return state.SkipWithError("the window was not exposed");

    state.SetIterationTime(std::chrono::duration<double>(exposed.At() - start).count());
    jack = p.link->System() == "JACK";
    opened += clients.Opened();
  }
  const double perStart = 1e3 / static_cast<double>(state.iterations());
  state.counters["link_ms"] = linkSeconds * perStart;
  state.counters["window_ms"] = windowSeconds * perStart;
  state.counters["watch_ms"] = watchSeconds * perStart;
  state.counters["jack"] = jack;
  if (clients.Running()) state.counters["clients_opened"] = static_cast<double>(opened) / static_cast<double>(state.iterations());
}
BENCHMARK(StartUpToTheWindow)->ArgName("peers")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
