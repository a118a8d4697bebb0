// The GUI thread's cost of one parameter change (encode, build, hand to the output's queue),
// and the rate at which the sender lets messages go to a wire that takes them at once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "InstrumentAnswers.h"
#include "PacedSender.h"
#include "QueueOnlySender.h"
#include "ParamChange.h"
#include "ParameterTables.h"
#include "ValueCodes.h"

namespace {

using namespace vexmora;

using QueueOnly = bench::QueueOnlySender;

Table DefinitionsWith(int rows) {
  Table defs = NewDefinitionTable();
  defs.SetRowCount(rows + 1);
  for (int r = 1; r <= rows; ++r) {
    defs.SetCell(DefCol::Type, r, "scl");
    defs.SetCell(DefCol::Address1, r, "0" + std::to_string(100 + r % 27));
    defs.SetCell(DefCol::Address2, r, "0000");
  }
  return defs;
}

void OneParameterChange(benchmark::State& state) {
  Table defs = DefinitionsWith(600);
  auto out = std::make_unique<QueueOnly>();
  int r = 1, n = 0;
  for (auto _ : state) {
    std::string code = EncodeScalar(n++ % 199 - 99);
    SendParamChange(defs, r, code, *out);
    r = r % 600 + 1;
    if (n % 100000 == 0) {
      state.PauseTiming();
      out = std::make_unique<QueueOnly>();  // keep the queue from growing without end
      state.ResumeTiming();
    }
  }
}
BENCHMARK(OneParameterChange);

void BatchOf600HandOffs(benchmark::State& state) {
  Table defs = DefinitionsWith(600);
  for (auto _ : state) {
    state.PauseTiming();
    auto out = std::make_unique<QueueOnly>();
    state.ResumeTiming();
    for (int r = 1; r <= 600; ++r) SendParamChange(defs, r, EncodeScalar(r % 99), *out);
    state.PauseTiming();
    out.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BatchOf600HandOffs)->Unit(benchmark::kMicrosecond);

// 480 messages at the cable's pace take two seconds; the counter is messages a second
// (the cable carries 31250 / 130 = 240.4).
void SenderRateWithASilentInstrument(benchmark::State& state) {
  for (auto _ : state) {
    InstrumentAnswers answers;
    std::vector<std::chrono::steady_clock::time_point> at;
    at.reserve(480);
    PacedSender sender([&](const std::vector<uint8_t>&) { at.push_back(std::chrono::steady_clock::now()); },
                       answers);
    const uint8_t message[13] = {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0, 1, 0, 2, 0, 0, 0xF7};
    for (int i = 0; i < 480; ++i) sender.Enqueue(message, sizeof message);
    sender.WaitUntilIdle(std::chrono::seconds(10));
    const double seconds = std::chrono::duration<double>(at.back() - at.front()).count();
    state.counters["messages_per_s"] = (at.size() - 1) / seconds;
    state.counters["of_cable_rate_pct"] = 100.0 * ((at.size() - 1) / seconds) / (31250.0 / 130.0);
  }
}
BENCHMARK(SenderRateWithASilentInstrument)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
