#pragma once
// The points of the three envelope graphs, computed from the current values of fixed rows of
// the edit table. Each further point lies one segment length to the right of the one before;
// the segment before the last is a flat 99.

#include <cstdint>
#include <vector>

#include "Table.h"

namespace vexmora {

struct EnvPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const EnvPoint&, const EnvPoint&) = default;
};

// Graph 1: the pitch EG, one white line of five points.
// Graph 2: the amp EGs, a white line (amp 1) and a red line (amp 2) of six points each.
// Graph 3: the filter EGs, a white line (filter 1) and a red line (filter 2) of six points each.
struct EnvelopeLines {
  std::vector<EnvPoint> white;
  std::vector<EnvPoint> red;  // empty for graph 1
};

inline constexpr int kPitchGraph = 1;
inline constexpr int kAmpGraph = 2;
inline constexpr int kFilterGraph = 3;

// Reads the "Input" cells in the graph's fixed order; a cell that is not a number throws
// ConversionError at that read. Graphs other than 1 to 3 give no lines.
EnvelopeLines ComputeEnvelope(const Table& InputGrid, int graph);

}  // namespace vexmora
