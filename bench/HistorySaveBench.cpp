// A command's save of a history of 100 000 entries of the shipped sound's values, the bound
// full so that every command also drops the oldest: as it is saved now (the entry appended
// to the file's journal) and as the whole file is written (what every save did before the
// journal, and what a save still does once the journal outgrows the entries). The memory
// counter is what the 100 000 entries hold, packed as they are kept and as one string a value.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "FileIo.h"
#include "HistoryFile.h"
#include "ParameterTables.h"
#include "PeakMemory.h"
#include "ProgramModel.h"
#include "RecallRows.h"
#include "TempDir.h"

namespace {

using namespace vexmora;

constexpr size_t kEntries = 100000;

HistoryValues ShippedSound() {
  ProgramModel model(DiscardingOutput());
  LoadProgramTables(model, std::filesystem::path(VEXMORA_DATA_DIR) / "Data");
  return SoundValues(model.InputGrid);
}

// The shipped sound with one value changed by n, so that no two neighbours are alike.
HistoryValues Variant(const HistoryValues& sound, size_t n) {
  HistoryValues v = sound;
  v[n % v.size()] = std::to_string(n % 100);
  return v;
}

SoundHistory FullHistory(const HistoryValues& sound) {
  SoundHistory h(kEntries);
  for (size_t n = 0; n < kEntries; ++n) h.Add("RND In " + std::to_string(n), Variant(sound, n));
  return h;
}

void CommandSave100000Entries(benchmark::State& state) {
  const bool whole = state.range(0) == 1;
  const HistoryValues sound = ShippedSound();
  SoundHistory h = FullHistory(sound);
  test::TempDir dir;
  const std::filesystem::path file = dir / kHistoryFileName;
  SaveSoundHistory(h, file);
  size_t n = 0;
  for (auto _ : state) {
    h.Add("RND In", Variant(sound, ++n));
    if (whole)
      WriteFileReplacing(file, HistoryFileBytes(h));
    else
      SaveSoundHistory(h, file);
  }
  state.counters["file MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  state.SetLabel(whole ? "the whole file" : "appended");
}
BENCHMARK(CommandSave100000Entries)->Arg(0)->Arg(1)->ArgName("whole")->Unit(benchmark::kMillisecond);

void Memory100000Entries(benchmark::State& state) {
  const bool packed = state.range(0) == 0;
  const HistoryValues sound = ShippedSound();
  double mb = 0;
  for (auto _ : state) {
    bench::PeakMemory peak;
    if (packed) {
      SoundHistory h = FullHistory(sound);
      mb = peak.RiseMB();
      benchmark::DoNotOptimize(h.Count());
    } else {
      std::vector<HistoryValues> strings;
      strings.reserve(kEntries);
      for (size_t n = 0; n < kEntries; ++n) strings.push_back(Variant(sound, n));
      mb = peak.RiseMB();
      benchmark::DoNotOptimize(strings.size());
    }
  }
  state.counters["MB"] = mb;
  state.counters["bytes an entry"] = mb * 1024 * 1024 / kEntries;
  state.counters["values"] = static_cast<double>(sound.size());
  state.SetLabel(packed ? "packed" : "a string a value");
}
BENCHMARK(Memory100000Entries)->Arg(0)->Arg(1)->ArgName("strings")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
