// The history of sounds with 600 value rows and a full history of 500 entries: a command's
// entry (the fold check against the sound at the position, the entry added, the oldest
// dropped), and a recall (the entry's values and the rows that differ from the edit table).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>

#include "BatchContext.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "ProgramModel.h"
#include "Randomize.h"
#include "SysExBytes.h"
#include "RecallRows.h"
#include "SoundHistory.h"

namespace {

using namespace vexmora;

constexpr int kRows = 600;

HistoryValues Values(int seed) {
  HistoryValues v;
  for (int i = 0; i < kRows; ++i) v.push_back(std::to_string((i * 7 + seed) % 128));
  return v;
}

SoundHistory FullHistory() {
  SoundHistory h;
  for (int n = 0; n < static_cast<int>(kDefaultHistoryBound); ++n) h.Add("RND In " + std::to_string(n), Values(n));
  return h;
}

// Header, 600 value rows holding sound 0, the blank last row.
Table EditTable() {
  Table t(EditCol::Count, kRows + 2);
  const HistoryValues v = Values(0);
  for (int r = 1; r <= kRows; ++r) {
    t.SetCell(EditCol::Values, r, "0...127");
    t.SetCell(EditCol::Input, r, v[static_cast<size_t>(r - 1)]);
  }
  return t;
}

void AddAfterCommand600Rows(benchmark::State& state) {
  SoundHistory h = FullHistory();
  const HistoryValues a = h.Entry(0).values.Unpack(), b = Values(1);
  bool atA = true;  // the sound at the position, which the check finds unchanged
  for (auto _ : state) {
    h.BeforeCommand(atA ? a : b);
    h.Add("RND In 5", atA ? b : a);
    atA = !atA;
  }
}
BENCHMARK(AddAfterCommand600Rows)->Unit(benchmark::kMicrosecond);

void RecallDifference600Rows(benchmark::State& state) {
  SoundHistory h = FullHistory();
  const Table grid = EditTable();
  size_t sent = 0;
  for (auto _ : state) {
    const HistoryValues& values = h.Recall(250);
    const std::vector<int> rows = RowsToSend(values, grid);
    sent = rows.size();
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["rows sent"] = static_cast<double>(sent);
}
BENCHMARK(RecallDifference600Rows)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

using namespace vexmora;

// The shipped tables with every entry of the random list switched on, the init sound's values
// in the edit table: a recall of the sound before a command sends the rows it changed.
void RecallAfterACommand(benchmark::State& state, const std::function<void(BatchContext&, Table&)>& command) {
  ProgramModel model(DiscardingOutput());
  LoadProgramTables(model, std::filesystem::path(VEXMORA_DATA_DIR) / "Data");
  for (int r = 1; r < model.RndGrid.LastRow(); ++r) model.RndGrid.SetCell(RndCol::Off, r, "");
  const HistoryValues before = SoundValues(model.InputGrid);
  BatchContext c{model, [](const std::string&) {}};
  command(c, model.RndGrid);
  size_t sent = 0;
  for (auto _ : state) {
    const std::vector<int> rows = RowsToSend(before, model.InputGrid);
    sent = rows.size();
    benchmark::DoNotOptimize(rows.data());
  }
  // 13 bytes a message at 320 us a byte on the cable.
  state.counters["rows sent"] = static_cast<double>(sent);
  state.counters["of rows"] = static_cast<double>(before.size());
  state.counters["wire ms"] = static_cast<double>(sent) * kParamChangeLength * 0.32;
  state.counters["full load ms"] = static_cast<double>(before.size()) * kParamChangeLength * 0.32;
}

void RecallAfterRndIn(benchmark::State& state) {
  const int spread = static_cast<int>(state.range(0));
  RecallAfterACommand(state, [spread](BatchContext& c, Table& RndGrid) {
    RandomizeIn(c, RndGrid, [spread] { return spread; }, [] {}, [] { return 7u; });
  });
}
BENCHMARK(RecallAfterRndIn)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void RecallAfterRndPercent(benchmark::State& state) {
  const int percent = static_cast<int>(state.range(0));
  RecallAfterACommand(state, [percent](BatchContext& c, Table& RndGrid) {
    RandomizeByChance(c, RndGrid, percent, [] {}, [] { return 7u; });
  });
}
BENCHMARK(RecallAfterRndPercent)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
