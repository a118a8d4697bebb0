#pragma once
// The rows of the edit table that the envelope graphs read: for each envelope its level rows
// and its time rows in the order the points take them, the lowest level, and the row between
// them that the graph skips. The points, the data check and the data test all read this table.

#include <vector>

namespace vexmora {

struct EnvelopeRows {
  int graph;                // 1 pitch, 2 amp, 3 filter
  std::vector<int> levels;  // start, attack, break, sustain (pitch: start, attack, release), then the end
  std::vector<int> times;   // attack, decay, slope, release (pitch: attack, decay, release)
  int levelLow;             // the lowest level: -99, or 0 for the amp envelopes
  int unread;               // the row among them that no graph reads
};

// The five envelopes: pitch, filter 1, filter 2, amp 1, amp 2. A graph with two lines takes
// its first envelope as the white line and its second as the red one.
const std::vector<EnvelopeRows>& Envelopes();

}  // namespace vexmora
