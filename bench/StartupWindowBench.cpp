// The whole window started on the shipped data folder, and on copies in which one of the
// files read at start-up has a line of nothing but TABs appended, or a parameter's name of
// 5 MB: a bad file must cost what it holds. Each start-up shows the window and lets it
// paint; peak_MB is how far the process's peak memory rose over the slowest start-up.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <fstream>
#include <memory>

#include "FakeMidiPorts.h"
#include "MainWindow.h"
#include "PeakMemory.h"
#include "ScriptedDialogs.h"
#include "TableFile.h"
#include "TempDir.h"

namespace {

using namespace vexmora;

const char* const kStartupFiles[] = {"Data2.dat", "Data1.dat", "All.rnd"};

// Starts the window on `dir` once per iteration; with `pages`, brings the Edit Sound and
// Random pages to the front, so that their grids paint.
void StartWindow(benchmark::State& state, const test::TempDir& dir, bool pages) {
  double peak = 0;
  size_t errors = 0;
  for (auto _ : state) {
    bench::PeakMemory memory;
    test::ScriptedDialogs dialogs;
    test::FakeMidiInput midIn;
    test::FakeMidiOutput midOut;
    ProgramModel model(midOut);
    auto window = std::make_unique<MainWindow>(
        model, dir.path(), dialogs, [](const std::filesystem::path&) { return true; }, nullptr, midIn, midOut);
    window->show();
    QApplication::processEvents();
    for (QWidget* page :
         {static_cast<QWidget*>(window->editSoundPage()), static_cast<QWidget*>(window->randomPage())}) {
      if (!pages) break;
      window->pages()->setCurrentWidget(page);
      QApplication::processEvents();
    }
    window.reset();
    peak = std::max(peak, memory.RiseMB());
    errors = dialogs.errors.size();
  }
  state.counters["peak_MB"] = peak;
  state.counters["errors"] = static_cast<double>(errors);
}

struct DataCopy {
  test::TempDir dir;
  DataCopy() { std::filesystem::copy(VEXMORA_DATA_DIR, dir.path(), std::filesystem::copy_options::recursive); }
};

void StartWindowOnDataWithALineOfTabs(benchmark::State& state) {
  DataCopy data;
  const auto file = data.dir / "Data" / kStartupFiles[state.range(0)];
  std::ofstream(file, std::ios::binary | std::ios::app)
      << std::string(static_cast<size_t>(state.range(1)), '\t') << "\r\n";
  StartWindow(state, data.dir, false);
}
BENCHMARK(StartWindowOnDataWithALineOfTabs)
    ->ArgNames({"file", "tabs"})
    ->Args({0, 0})
    ->Args({0, 100000})
    ->Args({0, 1000000})
    ->Args({1, 1000000})
    ->Args({2, 1000000})
    ->Unit(benchmark::kMillisecond);

// The name of parameter row 3, shown in the edit table and the random list, of 5 MB.
void StartWindowAndShowANameOf5MB(benchmark::State& state) {
  DataCopy data;
  const auto file = data.dir / "Data" / "Data2.dat";
  Table Datagrid(11, 1);
  LoadTableFile(Datagrid, file);
  Datagrid.SetCell(1, 3, std::string(5 * 1024 * 1024, 'x'));
  SaveTableFile(Datagrid, file);
  StartWindow(state, data.dir, true);
}
BENCHMARK(StartWindowAndShowANameOf5MB)->Unit(benchmark::kMillisecond);

}  // namespace
