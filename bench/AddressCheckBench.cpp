// The address check over an in-process stand-in on the shipped tables: the computation alone,
// with the dumps it takes and what its bytes would cost a cable at 320 us a byte.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "AddressCheck.h"
#include "StandInCheckLink.h"

namespace {

using namespace vexmora;

void CheckAllAddresses(benchmark::State& state) {
  const StandInSetup setup =
      LoadStandInSetup(std::filesystem::path(VEXMORA_DATA_DIR) / "Data", std::nullopt, std::nullopt);
  const std::vector<int> rows = ValueRows(setup.Datagrid);
  AddressCheckResult result;
  for (auto _ : state) {
    StandIn standIn(setup, {});
    test::StandInCheckLink link(standIn);
    result = CheckAddresses(setup.Datagrid, setup.layout, link, rows);
    benchmark::DoNotOptimize(result);
  }
  state.counters["dumps"] = static_cast<double>(result.dumps);
  state.counters["rows"] = static_cast<double>(result.rows.size());
  state.counters["cable_s"] = (result.bytesSent + result.bytesReceived) * 320e-6;
}
BENCHMARK(CheckAllAddresses)->Unit(benchmark::kMillisecond);

}  // namespace
