// A program record through the shipped layout: decoded into one value per row, and values
// encoded into a record, as reading and sending a whole sound as a dump do.
#include <benchmark/benchmark.h>

#include "ParameterTables.h"
#include "RecordValues.h"
#include "StartupFiles.h"

namespace {

using namespace vexmora;

struct Shipped {
  Table Datagrid = NewDefinitionTable();
  RecordLayout layout;
  ProgramRecord record{};
  Shipped() {
    LoadDefinitionTable(Datagrid, std::string(VEXMORA_DATA_DIR) + "/Data/Data2.dat");
    layout = LoadRecordLayout(std::string(VEXMORA_DATA_DIR) + "/Data/Record.dat", Datagrid);
    for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(i * 37);
  }
};

void DecodeARecord(benchmark::State& state) {
  const Shipped s;
  const int n = ParameterCount(s.Datagrid);
  for (auto _ : state) benchmark::DoNotOptimize(DecodeRecord(s.record, s.layout, n));
}
BENCHMARK(DecodeARecord)->Unit(benchmark::kMicrosecond);

void EncodeARecord(benchmark::State& state) {
  const Shipped s;
  const RowValues values = DecodeRecord(s.record, s.layout, ParameterCount(s.Datagrid));
  ProgramRecord record{};
  for (auto _ : state) {
    EncodeRecord(values, s.layout, record);
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(EncodeARecord)->Unit(benchmark::kMicrosecond);

}  // namespace
