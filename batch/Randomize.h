#pragma once
// "RND List" draws each switched-on entry's value over its whole range (the list's own
// "High" and "Low", or the definition table's); "RND In" within the spread around the value
// the list holds in "Inp". Either way only the part of those bounds that lies in the
// parameter's range counts. Each value is written and sent at once.

#include <functional>
#include <random>

#include "BatchContext.h"
#include "Table.h"

namespace vexmora {

// The generator each command seeds anew; the program seeds it from the clock.
using SeedSource = std::function<uint32_t()>;
uint32_t ClockSeed();

// A uniform draw from the closed range [lo, hi].
int32_t Draw(std::mt19937& generator, int32_t lo, int32_t hi);

// An entry the commands visit: rows 1 to the second-to-last, with a "Values" text, not "F".
bool IsVisited(const Table& RndGrid, int row);

// The whole command: snapshot, seed, caption, the pass, "Ready...". An entry whose bounds
// cross, or lie wholly outside its parameter's range, is skipped: nothing written, nothing sent.
void RandomizeList(BatchContext& c, Table& RndGrid, const std::function<void()>& takeSnapshot, const SeedSource& seed);
// `spread` is read anew for each entry.
void RandomizeIn(BatchContext& c, Table& RndGrid, const std::function<int()>& spread,
                 const std::function<void()>& takeSnapshot, const SeedSource& seed);

}  // namespace vexmora
