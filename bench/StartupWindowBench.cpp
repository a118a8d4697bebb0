// The whole window started on the shipped data folder, and on copies in which one of the
// files read at start-up has a line of nothing but TABs appended: a bad file must cost what
// it holds. Each start-up shows the window and lets it paint once; peak_MB is how far the
// process's peak memory rose over the slowest start-up.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <fstream>
#include <memory>

#include "FakeMidiPorts.h"
#include "PeakMemory.h"
#include "ScriptedDialogs.h"
#include "TF1.h"
#include "TempDir.h"

namespace {

using namespace vexmora;

const char* const kStartupFiles[] = {"Data2.dat", "Data1.dat", "All.rnd"};

void StartWindowOnDataWithALineOfTabs(benchmark::State& state) {
  test::TempDir dir;
  std::filesystem::copy(VEXMORA_DATA_DIR, dir.path(), std::filesystem::copy_options::recursive);
  const auto file = dir / "Data" / kStartupFiles[state.range(0)];
  std::ofstream(file, std::ios::binary | std::ios::app) << std::string(static_cast<size_t>(state.range(1)), '\t')
                                                         << "\r\n";
  double peak = 0;
  size_t errors = 0;
  for (auto _ : state) {
    bench::PeakMemory memory;
    test::ScriptedDialogs dialogs;
    test::FakeMidiInput midIn;
    test::FakeMidiOutput midOut;
    auto window = std::make_unique<TF1>(dir.path(), dialogs, [](const std::filesystem::path&) {}, nullptr, midIn,
                                        midOut);
    window->show();
    QApplication::processEvents();
    window.reset();
    peak = std::max(peak, memory.RiseMB());
    errors = dialogs.errors.size();
  }
  state.counters["peak_MB"] = peak;
  state.counters["errors"] = static_cast<double>(errors);
}
BENCHMARK(StartWindowOnDataWithALineOfTabs)
    ->ArgNames({"file", "tabs"})
    ->Args({0, 0})
    ->Args({0, 100000})
    ->Args({0, 1000000})
    ->Args({1, 1000000})
    ->Args({2, 1000000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
