// The stand-in instrument (`vexmora-cli instrument`, a process of its own) through a real
// JACK server: how long a parameter change takes from leaving a client to the stand-in's
// Data Load Completed arriving there, set against the server's period (frames / rate).
#include <benchmark/benchmark.h>
#include <jack/jack.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "InstrumentClient.h"
#include "StandInProcess.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<unsigned char>;

// The period of the server the bench runs on, in milliseconds; 0 without a server.
double PeriodMs() {
  jack_client_t* client = jack_client_open("Stand-in Bench Period", JackNoStartServer, nullptr);
  if (!client) return 0;
  const double ms = 1000.0 * jack_get_buffer_size(client) / jack_get_sample_rate(client);
  jack_client_close(client);
  return ms;
}

void StandInRoundTrip(benchmark::State& state) {
  const double period = PeriodMs();
  vexmora::test::StandInProcess standIn;
  if (period == 0 || !standIn.Ready()) {
    state.SkipWithError("no JACK server or no stand-in: run through `make bench`");
    return;
  }
  vexmora::test::InstrumentClient client("Stand-in Bench", standIn.Client());
  if (!client.Connected()) {
    state.SkipWithError("the stand-in's ports do not connect");
    return;
  }
  // Hold (row 8) on and off: a change the stand-in applies and answers with Data Load Completed.
  Bytes change = {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x01, 0x4C, 0x00, 0x07, 0x00, 0x00, 0xF7};
  std::vector<double> trips;
  for (auto _ : state) {
    change[11] ^= 1;
    const size_t mark = client.Count();
    const auto sent = client.Send(change);
    const auto answer = client.WaitFor([](const Bytes& b) { return b.size() == 6 && b[4] == 0x23; }, 2s, mark);
    if (!answer) {
      state.SkipWithError("the stand-in did not answer");
      return;
    }
    const double seconds = std::chrono::duration<double>(answer->at - sent).count();
    trips.push_back(seconds * 1000);
    state.SetIterationTime(seconds);
  }
  std::sort(trips.begin(), trips.end());
  state.counters["period_ms"] = period;
  state.counters["median_ms"] = trips[trips.size() / 2];
  state.counters["p95_ms"] = trips[trips.size() * 95 / 100];
  state.counters["max_ms"] = trips.back();
  state.counters["median_periods"] = trips[trips.size() / 2] / period;
  state.counters["max_periods"] = trips.back() / period;
}
BENCHMARK(StandInRoundTrip)->Iterations(500)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
