// The GUI thread's cost of one parameter change (encode, build, hand to the output's queue).
// The sender's rate through the real wire is measured over JACK (JackLinkBench.cpp).
#include <benchmark/benchmark.h>

#include "ParamChange.h"
#include "ParameterTables.h"
#include "QueueOnlySender.h"
#include "SysExBytes.h"
#include "ValueCodes.h"

namespace {

using namespace vexmora;

using QueueOnly = bench::QueueOnlySender;

Table DefinitionsWith(int rows) {
  Table Datagrid = NewDefinitionTable();
  Datagrid.SetRowCount(rows + 1);
  for (int r = 1; r <= rows; ++r) {
    Datagrid.SetCell(DefCol::Type, r, "scl");
    // Every row its own address, as in the table: no change merges into a waiting one.
    Datagrid.SetCell(DefCol::Address1, r, "0" + std::to_string(100 + r % 27));
    Datagrid.SetCell(DefCol::Address2, r, "0" + std::to_string(100 + r / 27));
  }
  return Datagrid;
}

void OneParameterChange(benchmark::State& state) {
  Table Datagrid = DefinitionsWith(600);
  auto out = std::make_unique<QueueOnly>();
  int r = 1, n = 0;
  for (auto _ : state) {
    std::string code = EncodeScalar(n++ % 199 - 99);
    SendParamChange(Datagrid, r, code, kFirstChannel, *out);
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
  Table Datagrid = DefinitionsWith(600);
  for (auto _ : state) {
    state.PauseTiming();
    auto out = std::make_unique<QueueOnly>();
    state.ResumeTiming();
    for (int r = 1; r <= 600; ++r) SendParamChange(Datagrid, r, EncodeScalar(r % 99), kFirstChannel, *out);
    state.PauseTiming();
    out.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BatchOf600HandOffs)->Unit(benchmark::kMicrosecond);

}  // namespace
