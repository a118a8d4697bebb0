// "Get Sound" against the stand-in through a real JACK server: from the request leaving the
// editor's window to the edit table holding the stand-in's sound. A dump is 625 bytes, some
// 0.2 s on a MIDI cable; over JACK the wire's share is a few periods.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "JackEditor.h"
#include "StandInProcess.h"

namespace {

using namespace vexmora;

void GetSoundFromTheStandIn(benchmark::State& state) {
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
  const QString shown = QStringLiteral("Sound from the instrument");
  for (auto _ : state) {
    editor.w->setWindowTitle(QString());
    QElapsedTimer timer;
    timer.start();
    editor.w->getSoundItem()->trigger();
    while (editor.w->windowTitle() != shown && timer.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (editor.w->windowTitle() != shown) {
      state.SkipWithError("the sound did not arrive");
      return;
    }
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(GetSoundFromTheStandIn)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
