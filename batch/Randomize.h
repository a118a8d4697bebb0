#pragma once
// "RND List" draws each switched-on entry's value over its whole range (the list's own
// "High" and "Low", or the definition table's); "RND In" within the spread around the value
// the list holds in "Inp"; "RND %" draws each switched-on entry as "RND List" does, but only
// with the given chance, and leaves the others alone. Either way only the part of those bounds that lies in the
// parameter's range counts. Each value is written and sent at once.

#include <functional>
#include <random>
#include <string>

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

// The whole command: snapshot, seed, status line, the pass, "Ready...". An entry whose bounds
// cross, or lie wholly outside its parameter's range, is skipped: nothing written, nothing sent.
void RandomizeList(BatchContext& c, Table& RndGrid, const std::function<void()>& takeSnapshot, const SeedSource& seed);
// "RND List" for each switched-on entry with a chance of `percent` (0 to 100, nearer end
// taken outside them); the entries not chosen keep their values and send nothing. The values
// come from the same stream as "RND List"'s, the decisions from one of their own, so that at
// 100 % the command writes and sends what "RND List" with the same seed does, at 0 % nothing.
void RandomizeByChance(BatchContext& c, Table& RndGrid, int percent, const std::function<void()>& takeSnapshot,
                       const SeedSource& seed);

// A value the list's pass drew: the entry's row, its parameter row and the value.
struct ListDraw {
  int entry;
  int param;
  int32_t value;
};
// "RND %"'s pass itself, writing nothing: `take` gets each value drawn, in list order, as
// RandomizeByChance with this seed applies them. The variations draw with it too.
void DrawByChance(const Table& RndGrid, const Table& Datagrid, int percent, uint32_t seed,
                  const std::function<void(const ListDraw&)>& take);
// The command's name for a percentage, "RND 20 %": its status line while it runs, and the name
// a sound it made goes by.
std::string ChanceCommandName(int percent);
// `spread` is read anew for each entry.
void RandomizeIn(BatchContext& c, Table& RndGrid, const std::function<int()>& spread,
                 const std::function<void()>& takeSnapshot, const SeedSource& seed);

}  // namespace vexmora
