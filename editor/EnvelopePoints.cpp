#include "EnvelopePoints.h"

#include "EnvelopeRows.h"
#include "IntegerText.h"
#include "ParameterTables.h"

namespace vexmora {

namespace {

constexpr int32_t kFlat = 99;

// X values are sums of 32-bit values and wrap as such.
int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

// The values of an envelope's rows: its levels, then its times, each in its order.
struct Values {
  std::vector<int32_t> levels, times;
};

Values Read(const Table& InputGrid, const EnvelopeRows& rows) {
  Values v;
  for (int r : rows.levels) v.levels.push_back(ReadInteger(InputGrid.Cell(EditCol::Input, r)));
  for (int r : rows.times) v.times.push_back(ReadInteger(InputGrid.Cell(EditCol::Input, r)));
  return v;
}

// Four levels (start, attack, break, sustain), four times (attack, decay, slope, release) and
// the level the line ends at: the fifth level where the envelope has one, else 0.
std::vector<EnvPoint> SixPoints(const Values& v) {
  const int32_t end = v.levels.size() > 4 ? v.levels[4] : 0;
  std::vector<EnvPoint> p(6);
  p[0] = {0, v.levels[0]};
  p[1] = {v.times[0], v.levels[1]};
  p[2] = {Add(p[1].x, v.times[1]), v.levels[2]};
  p[3] = {Add(p[2].x, v.times[2]), v.levels[3]};
  p[4] = {Add(p[3].x, kFlat), v.levels[3]};
  p[5] = {Add(p[4].x, v.times[3]), end};
  return p;
}

// Start, attack and release levels; attack, decay and release times: the level comes back to
// 0 after the decay and stays there for the flat segment.
std::vector<EnvPoint> FivePoints(const Values& v) {
  std::vector<EnvPoint> p(5);
  p[0] = {0, v.levels[0]};
  p[1] = {v.times[0], v.levels[1]};
  p[2] = {Add(p[1].x, v.times[1]), 0};
  p[3] = {Add(p[2].x, kFlat), 0};
  p[4] = {Add(p[3].x, v.times[2]), v.levels[2]};
  return p;
}

}  // namespace

EnvelopeLines ComputeEnvelope(const Table& InputGrid, int graph) {
  EnvelopeLines lines;
  bool white = true;
  for (const EnvelopeRows& rows : Envelopes()) {
    if (rows.graph != graph) continue;
    const Values v = Read(InputGrid, rows);
    if (graph == kPitchGraph)
      lines.white = FivePoints(v);
    else
      (white ? lines.white : lines.red) = SixPoints(v);
    white = false;
  }
  return lines;
}

}  // namespace vexmora
