#include "EnvelopePoints.h"

#include <initializer_list>

#include "IntegerText.h"
#include "ParameterTables.h"

namespace vexmora {

namespace {

constexpr int32_t kFlat = 99;

// X values are sums of 32-bit values and wrap as such.
int32_t Add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The values of the rows, read in the order given.
std::vector<int32_t> Read(const Table& InputGrid, std::initializer_list<int> rows) {
  std::vector<int32_t> values;
  for (int r : rows) values.push_back(ReadInteger(InputGrid.Cell(EditCol::Input, r)));
  return values;
}

// Four levels (start, attack, break, sustain), four times (attack, decay, slope, release) and
// the level the line ends at.
std::vector<EnvPoint> SixPoints(int32_t start, int32_t attack, int32_t brk, int32_t sustain, int32_t tA,
                                int32_t tD, int32_t tS, int32_t tR, int32_t end) {
  std::vector<EnvPoint> p(6);
  p[0] = {0, start};
  p[1] = {tA, attack};
  p[2] = {Add(p[1].x, tD), brk};
  p[3] = {Add(p[2].x, tS), sustain};
  p[4] = {Add(p[3].x, kFlat), sustain};
  p[5] = {Add(p[4].x, tR), end};
  return p;
}

}  // namespace

EnvelopeLines ComputeEnvelope(const Table& InputGrid, int graph) {
  EnvelopeLines lines;
  if (graph == kPitchGraph) {
    auto v = Read(InputGrid, {141, 142, 143, 145, 146, 147});
    const int32_t start = v[0], attack = v[1], release = v[2], tA = v[3], tD = v[4], tR = v[5];
    std::vector<EnvPoint>& p = lines.white;
    p.resize(5);
    p[0] = {0, start};
    p[1] = {tA, attack};
    p[2] = {Add(p[1].x, tD), 0};
    p[3] = {Add(p[2].x, kFlat), 0};
    p[4] = {Add(p[3].x, tR), release};
  } else if (graph == kAmpGraph) {
    auto a = Read(InputGrid, {398, 399, 400, 401, 401, 403, 404, 405, 406});
    auto b = Read(InputGrid, {461, 462, 463, 464, 464, 466, 467, 468, 469});
    lines.white = SixPoints(a[0], a[1], a[2], a[3], a[5], a[6], a[7], a[8], 0);
    lines.red = SixPoints(b[0], b[1], b[2], b[3], b[5], b[6], b[7], b[8], 0);
  } else if (graph == kFilterGraph) {
    auto a = Read(InputGrid, {233, 234, 235, 236, 236, 237, 239, 240, 241, 242});
    auto b = Read(InputGrid, {334, 335, 336, 337, 337, 338, 340, 341, 342, 343});
    lines.white = SixPoints(a[0], a[1], a[2], a[3], a[6], a[7], a[8], a[9], a[5]);
    lines.red = SixPoints(b[0], b[1], b[2], b[3], b[6], b[7], b[8], b[9], b[5]);
  }
  return lines;
}

}  // namespace vexmora
