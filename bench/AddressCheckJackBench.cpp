// "Check Addresses" of the editor's window against the stand-in (`vexmora-cli instrument`, a
// process of its own) through a real JACK server: from the click to the summary. The wire's
// share is a few periods per message, so the figure is taken at 64 and at 256 frames;
// `make bench` runs a server at each and the variant of the other period is skipped.
#include <benchmark/benchmark.h>
#include <jack/jack.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "JackEditor.h"
#include "StandInProcess.h"

namespace {

using namespace vexmora;

// The frames of a period of the server the bench runs on; 0 without a server.
int PeriodFrames() {
  jack_client_t* client = jack_client_open("Check Bench Period", JackNoStartServer, nullptr);
  if (!client) return 0;
  const int frames = static_cast<int>(jack_get_buffer_size(client));
  jack_client_close(client);
  return frames;
}

void CheckAddressesOverJack(benchmark::State& state) {
  const int frames = PeriodFrames();
  if (frames == 0) {
    state.SkipWithError("no JACK server: run through `make bench`");
    return;
  }
  if (frames != state.range(0)) {
    state.SkipWithError(("the server runs at " + std::to_string(frames) + " frames").c_str());
    return;
  }
  test::StandInProcess standIn;
  test::JackEditor editor;
  const int index = standIn.Ready() ? editor.IndexOf(QString::fromStdString(standIn.Client())) : -1;
  if (index < 0) {
    state.SkipWithError("no stand-in on the JACK server");
    return;
  }
  editor.Connect(index);
  if (!editor.Connected()) {
    state.SkipWithError("the stand-in's ports do not open");
    return;
  }
  AddressPanel& panel = *editor.w->midiPage()->Addresses;
  for (auto _ : state) {
    editor.dialogs.confirmAnswers.push_back(true);  // the findings of the run before give way
    QElapsedTimer timer;
    timer.start();
    panel.CheckCmdClick();
    while (panel.Busy() && timer.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (panel.Busy() || !panel.CheckStatus->text().contains(QStringLiteral(" confirmed"))) {
      state.SkipWithError(("the check did not end: " + panel.CheckStatus->text().toStdString()).c_str());
      return;
    }
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
  const OutputStats stats = editor.link.output.Stats();
  state.counters["frames"] = frames;
  state.counters["answer_timeouts"] = static_cast<double>(stats.answerTimeouts);
}
BENCHMARK(CheckAddressesOverJack)->Arg(64)->Arg(256)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
