// A morph drag in the window against the stand-in instrument answering each message 20 ms
// after it came, through a real JACK server: 100 positions over 2 s between the init sound
// and one that differs in `rows` number rows (0: a random one, most rows), each position
// sending the rows it changes. Each row's last value still waits its answered turn, so the
// drag's end costs some 24 ms a differing row, whatever the merging saves before it. The
// time is from the last position to the last message gone; the counters say how many changes
// merged into one still waiting, and how long the event loop was kept from running.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <chrono>

#include "RandomListOn.h"
#include "EventLoopWatch.h"
#include "JackEditor.h"
#include "ParameterTables.h"
#include "RecallRows.h"
#include "StandInProcess.h"

namespace {

using namespace vexmora;
using Clock = std::chrono::steady_clock;

size_t IndexNamed(const SoundHistory& history, const std::string& name) {
  for (size_t i = 0; i < history.Count(); ++i)
    if (history.Entry(i).name == name) return i;
  return 0;
}

void RunEventsUntil(const std::function<bool()>& done, int limitMs = 60000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

void MorphDragAgainstAStandInAnsweringAfter20ms(benchmark::State& state) {
  constexpr int kPositions = 100;
  constexpr auto kStep = std::chrono::milliseconds(20);
  test::StandInProcess standIn({"--answer-delay", "20"});
  test::JackEditor editor(false, nullptr, "Vexmora Bench");
  const int index = standIn.Ready() ? editor.IndexOf(QString::fromStdString(standIn.Client())) : -1;
  if (index < 0) {
    state.SkipWithError("no JACK server or no stand-in: run through `make bench`");
    return;
  }
  editor.Connect(index);
  MainWindow& w = *editor.w;
  auto idle = [&] { return editor.link.output.Stats().waiting == 0; };
  w.initSoundItem()->trigger();
  RunEventsUntil(idle);
  // The second sound: the init sound with the first `rows` number rows at the other end of
  // their range, or a random one (0) that differs in most rows.
  const int rows = static_cast<int>(state.range(0));
  if (rows == 0) {
    test::SwitchOnEveryListEntry(w);
    QTest::mouseClick(w.randomPage()->RandomizeListButton, Qt::LeftButton);
  } else {
    HistoryValues second = SoundValues(editor.model.InputGrid);
    const std::vector<int> lineRows = SoundLineRows(editor.model.InputGrid);
    int changed = 0;
    for (size_t k = 0; k < lineRows.size() && changed < rows; ++k) {
      const int r = lineRows[k];
      if (!IsScalarRow(editor.model.Datagrid, r)) continue;
      const std::string high = editor.model.Datagrid.Cell(DefCol::High, r);
      second[k] = second[k] == high ? editor.model.Datagrid.Cell(DefCol::Low, r) : high;
      ++changed;
    }
    w.historyPage()->BeforeCommand();
    PutSound(editor.model, second);
    w.historyPage()->CommandDone("RND List");
  }
  RunEventsUntil(idle);
  HistoryPage& history = *w.historyPage();
  MorphPanel& morph = *w.listenPage()->Morph;
  double longest = 0;
  size_t differing = 0;
  uint64_t sent = 0, replaced = 0;
  for (auto _ : state) {
    history.Recall(static_cast<int>(IndexNamed(history.History(), "Init Sound")));
    RunEventsUntil(idle);
    const HistoryValues first = SoundValues(editor.model.InputGrid);
    morph.ChooseEntry(static_cast<int>(IndexNamed(history.History(), "RND List")));
    const HistoryValues second = history.History().Entry(IndexNamed(history.History(), "RND List")).values.Unpack();
    differing = 0;
    for (size_t k = 0; k < first.size(); ++k) differing += first[k] != second[k];
    const OutputStats before = editor.link.output.Stats();

    test::EventLoopWatch loop;
    morph.MorphSlider->setSliderDown(true);
    Clock::time_point next = Clock::now();
    for (int p = 1; p <= kPositions; ++p) {
      RunEventsUntil([&] { return Clock::now() >= next; });
      next += kStep;
      morph.MorphSlider->setValue(p);
    }
    const Clock::time_point dragEnd = Clock::now();
    morph.MorphSlider->setSliderDown(false);  // kept as "Morph 100 %"
    RunEventsUntil(idle);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - dragEnd).count());
    longest = std::max(longest, static_cast<double>(loop.LongestStall()));
    const OutputStats after = editor.link.output.Stats();
    sent = after.sent - before.sent;
    replaced = after.replaced - before.replaced;
  }
  state.counters["differing_rows"] = static_cast<double>(differing);
  state.counters["sent"] = static_cast<double>(sent);
  state.counters["replaced"] = static_cast<double>(replaced);
  state.counters["longest_stall_ms"] = longest;  // over all iterations
  state.counters["errors"] = static_cast<double>(editor.dialogs.errors.size());
}
BENCHMARK(MorphDragAgainstAStandInAnsweringAfter20ms)
    ->ArgName("rows")  // 0: a random second sound
    ->Arg(8)
    ->Arg(32)
    ->Arg(0)
    ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
