// A command's entry on the History page in front, the window on the shipped data: the entry
// added, the list shown again and painted. "held" sounds are in the history at the start;
// "full" 0 keeps the bound above them (the history grows), 1 holds it at "held", so that
// every command drops the oldest.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "FakeMidiPorts.h"
#include "HistoryFile.h"
#include "HistoryPage.h"
#include "IsolatedSettings.h"
#include "MainWindow.h"
#include "ParameterTables.h"
#include "ProgramSettings.h"
#include "RecallRows.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

namespace {

using namespace vexmora;

void CommandOnTheHistoryPage(benchmark::State& state) {
  const auto held = static_cast<size_t>(state.range(0));
  const bool full = state.range(1) != 0;
  test::IsolatedSettings settings;
  test::TempDir dir;
  std::filesystem::copy(VEXMORA_DATA_DIR, dir.path(), std::filesystem::copy_options::recursive);
  ProgramSettings().setValue(QStringLiteral("history/bound"), static_cast<int>(full ? held : held * 10));
  {
    ProgramModel shipped(DiscardingOutput());
    LoadProgramTables(shipped, dir / "Data");
    SoundHistory history(held);
    for (size_t n = 0; n < held; ++n) history.Add("RND In " + std::to_string(n), SoundValues(shipped.InputGrid));
    std::filesystem::create_directories(dir / "mySounds");
    SaveSoundHistory(history, dir / "mySounds" / kHistoryFileName);
  }
  test::ScriptedDialogs dialogs;
  test::FakeMidiInput midIn;
  test::FakeMidiOutput midOut;
  ProgramModel model(midOut);
  auto window = std::make_unique<MainWindow>(
      model, dir.path(), dialogs, [](const std::filesystem::path&) { return true; }, nullptr, midIn, midOut);
  HistoryPage& page = *window->historyPage();
  page.LeaveFileAlone();  // the writes are HistorySaveBench's
  window->show();
  window->pages()->setCurrentWidget(&page);
  QApplication::processEvents();
  for (auto _ : state) {
    page.CommandDone("RND In");
    QApplication::processEvents();
  }
  state.counters["entries"] = static_cast<double>(page.History().Count());
  state.counters["errors"] = static_cast<double>(dialogs.errors.size());
}
BENCHMARK(CommandOnTheHistoryPage)
    ->ArgNames({"held", "full"})
    ->Args({500, 0})
    ->Args({500, 1})
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
