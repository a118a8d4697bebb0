// A switch between two variants at 20 % against the stand-in through a real JACK server: key 1
// and key 2 in turn, each sending only the rows where the other variant differs, then the test
// note. The time runs from the key to the note leaving; the counters give the rows that differ,
// the changes sent, their time on a MIDI cable and the event loop's longest stall.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "EventLoopWatch.h"
#include "JackEditor.h"
#include "RecallRows.h"
#include "StandInProcess.h"

namespace {

using namespace vexmora;

constexpr double kChangeOnCableMs = 13 * 10 / 31.25;  // 13 bytes of 10 bits at 31250 baud

void SwitchBetweenTwoVariantsAt20Percent(benchmark::State& state) {
  test::StandInProcess standIn;
  test::JackEditor editor;
  const int index = standIn.Ready() ? editor.IndexOf(QString::fromStdString(standIn.Client())) : -1;
  if (index < 0) {
    state.SkipWithError("no JACK server or no stand-in: run through `make bench`");
    return;
  }
  editor.Connect(index);
  if (!editor.Connected()) {
    state.SkipWithError("the stand-in's ports do not open");
    return;
  }
  Table& list = editor.model.RndGrid;
  for (int r = 1; r <= list.RowCount() - 2; ++r)
    if (!list.Cell(RndCol::Values, r).empty()) list.SetCell(RndCol::Off, r, "");
  VariationsPanel& panel = *editor.w->listenPage()->Variations;
  panel.PercentSpin->setValue(20);
  panel.CountSpin->setValue(2);
  panel.SeedEdit->setText(QStringLiteral("2026"));
  panel.SeedEdit->setModified(true);
  panel.VariationsCmd->click();
  MidiOutputPort& out = editor.link.output;
  // Waits until `count` messages have left; false after 10 s.
  const auto waitSent = [&](uint64_t count) {
    QElapsedTimer limit;
    limit.start();
    while (out.Stats().sent < count && limit.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return out.Stats().sent >= count;
  };
  panel.PlayVariant(1);
  if (!waitSent(out.Stats().sent + RowsToSend(panel.Variants()[0], editor.model.InputGrid).size())) return;
  int next = 2;
  size_t differing = 0;
  uint64_t sent = 0;
  qint64 stall = 0;
  for (auto _ : state) {
    differing = RowsToSend(panel.Variants()[next - 1], editor.model.InputGrid).size();
    const uint64_t before = out.Stats().sent;
    test::EventLoopWatch watch;
    QElapsedTimer timer;
    timer.start();
    panel.PlayVariant(next);
    if (!waitSent(before + differing + 1)) {  // the rows, then the note's Note On
      state.SkipWithError("the note did not leave");
      return;
    }
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    stall = std::max(stall, watch.LongestStall());
    sent = out.Stats().sent - before - 1;
    next = 3 - next;
  }
  state.counters["rows_differ"] = static_cast<double>(differing);
  state.counters["changes_sent"] = static_cast<double>(sent);
  state.counters["cable_ms"] = static_cast<double>(differing) * kChangeOnCableMs;
  state.counters["stall_ms"] = static_cast<double>(stall);
}
BENCHMARK(SwitchBetweenTwoVariantsAt20Percent)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
