// A sound load to the stand-in instrument through a real JACK server, at the cable's pace:
// as one program dump (and a change for each row outside the record) against one parameter
// change per row, from the first message handed over to the stand-in's last answer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "PeerDevice.h"
#include "RtMidiLink.h"
#include "SoundFile.h"
#include "StandInProcess.h"

namespace {

using namespace vexmora;
using Clock = std::chrono::steady_clock;


void LoadToTheStandIn(benchmark::State& state, bool asOneDump) {
  test::StandInProcess standIn;
  RtMidiLink link("Vexmora Bench", RtMidiJack::Take);
  ProgramModel model(link.output);
  LoadProgramTables(model, std::filesystem::path(VEXMORA_DATA_DIR) / "Data");
  model.SendAsOneDump = asOneDump;
  if (!standIn.Ready() || !test::ChoosePeer(link.input, link.output, standIn.Client())) {
    state.SkipWithError("no JACK server or no stand-in: run through `make bench`");
    return;
  }
  if (!link.output.Open() || !link.input.Open()) {
    state.SkipWithError("the stand-in's ports do not open");
    return;
  }
  link.input.Start();
  const std::vector<std::string> lines = ReadSoundLines(std::filesystem::path(VEXMORA_DATA_DIR) / "Data" / "init.vxf");
  SoundTarget target{model, [](const std::string&) {}, [](const std::string&) {}, [](const std::string&) {}};
  for (auto _ : state) {
    const uint64_t before = link.output.Stats().completed;
    const uint64_t sentBefore = link.output.Stats().sent;
    const Clock::time_point start = Clock::now();
    ApplySoundLines(lines, target);
    // Done when nothing waits and every message that left has its Data Load Completed.
    auto done = [&] {
      const OutputStats s = link.output.Stats();
      return s.waiting == 0 && s.completed - before >= s.sent - sentBefore;
    };
    while (!done() && Clock::now() - start < std::chrono::seconds(30))
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    state.counters["messages"] = static_cast<double>(link.output.Stats().sent - sentBefore);
    state.counters["answered"] = static_cast<double>(link.output.Stats().completed - before);
  }
}

void LoadAsParameterChanges(benchmark::State& state) { LoadToTheStandIn(state, false); }
BENCHMARK(LoadAsParameterChanges)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void LoadAsOneDump(benchmark::State& state) { LoadToTheStandIn(state, true); }
BENCHMARK(LoadAsOneDump)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
