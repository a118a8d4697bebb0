#include "Randomize.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "IntegerText.h"
#include "ListTables.h"
#include "ParameterRange.h"
#include "ParameterTables.h"
#include "RandomList.h"

namespace vexmora {

uint32_t ClockSeed() {
  return static_cast<uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

int32_t Draw(std::mt19937& generator, int32_t lo, int32_t hi) {
  return std::uniform_int_distribution<int32_t>(lo, hi)(generator);
}

bool IsVisited(const Table& RndGrid, int row) {
  return row >= 1 && row <= RndGrid.RowCount() - 2 && !RndGrid.Cell(RndCol::Values, row).empty() &&
         RndGrid.Cell(RndCol::Off, row) != kOffFlag;
}

namespace {

void Apply(BatchContext& c, Table& RndGrid, int row, int p, int32_t v) {
  // The edit table first, then the entry, then the message: as one edit would.
  const std::string text = IntegerText(v);
  c.model.InputGrid.SetCell(EditCol::Input, p, text);
  RndGrid.SetCell(RndCol::Inp, row, text);
  SelectAndSend(c, p, v, text);
}

// The entry's own bound, or `otherwise` where the entry has none.
int64_t OwnBound(const Table& RndGrid, int row, int col, int32_t otherwise) {
  const std::string& own = RndGrid.Cell(col, row);
  return own.empty() ? otherwise : ReadInteger(own);
}

// The value drawn from the part of [lo, hi] that lies in the parameter's range; none where
// the bounds cross or miss the range altogether, and the entry is left alone.
std::optional<int32_t> DrawWithin(std::mt19937& generator, int64_t lo, int64_t hi, const ParameterRange& range) {
  lo = std::max<int64_t>(lo, range.low);
  hi = std::min<int64_t>(hi, range.high);
  if (lo > hi) return std::nullopt;
  return Draw(generator, static_cast<int32_t>(lo), static_cast<int32_t>(hi));
}

// The pass both list commands share, after their seed: each visited entry that `chosen`
// picks drawn over its bounds and handed to `take` at once. `chosen` is asked once for each
// visited entry, in order, before its bounds are read.
void DrawListEntries(const Table& RndGrid, const Table& Datagrid, std::mt19937& generator,
                     const std::function<bool()>& chosen, const std::function<void(const ListDraw&)>& take) {
  for (int row = 1; row <= RndGrid.RowCount() - 2; ++row) {
    if (!IsVisited(RndGrid, row) || !chosen()) continue;
    const int p = ReadInteger(RndGrid.Cell(RndCol::Number, row));
    const ParameterRange range = ReadParameterRange(Datagrid, p);
    const int64_t hi = OwnBound(RndGrid, row, RndCol::High, range.high);
    const int64_t lo = OwnBound(RndGrid, row, RndCol::Low, range.low);
    if (const auto v = DrawWithin(generator, lo, hi, range)) take({row, p, *v});
  }
}

// What the commands do with a value drawn: write it and send it.
std::function<void(const ListDraw&)> Applying(BatchContext& c, Table& RndGrid) {
  return [&c, &RndGrid](const ListDraw& d) { Apply(c, RndGrid, d.entry, d.param, d.value); };
}

// The stream the chance draws its decisions from: apart from the values' stream, so that the
// values drawn for the chosen entries come in the order "RND List" draws them.
std::mt19937 DecisionStream(uint32_t seed) {
  std::seed_seq sequence{seed, uint32_t{0x6d757461}};
  return std::mt19937(sequence);
}

int ClampedChance(int percent) { return std::clamp(percent, 0, 100); }

}  // namespace

void RandomizeList(BatchContext& c, Table& RndGrid, const std::function<void()>& takeSnapshot, const SeedSource& seed) {
  takeSnapshot();
  std::mt19937 generator(seed());
  c.setStatus("Randomizing...");
  DrawListEntries(RndGrid, c.model.Datagrid, generator, [] { return true; }, Applying(c, RndGrid));
  c.setStatus("Ready...");
}

std::string ChanceCommandName(int percent) { return "RND " + std::to_string(ClampedChance(percent)) + " %"; }

void RandomizeByChance(BatchContext& c, Table& RndGrid, int percent, const std::function<void()>& takeSnapshot,
                       const SeedSource& seed) {
  percent = ClampedChance(percent);
  takeSnapshot();
  const uint32_t s = seed();
  c.setStatus(ChanceCommandName(percent));
  DrawByChance(RndGrid, c.model.Datagrid, percent, s, Applying(c, RndGrid));
  c.setStatus("Ready...");
}

void DrawByChance(const Table& RndGrid, const Table& Datagrid, int percent, uint32_t seed,
                  const std::function<void(const ListDraw&)>& take) {
  percent = ClampedChance(percent);
  std::mt19937 generator(seed);
  std::mt19937 decisions = DecisionStream(seed);
  DrawListEntries(RndGrid, Datagrid, generator, [&] { return Draw(decisions, 0, 99) < percent; }, take);
}

void RandomizeIn(BatchContext& c, Table& RndGrid, const std::function<int()>& spread,
                 const std::function<void()>& takeSnapshot, const SeedSource& seed) {
  c.setStatus("Randomize In...");
  takeSnapshot();
  std::mt19937 generator(seed());
  for (int row = 1; row <= RndGrid.RowCount() - 2; ++row) {
    if (!IsVisited(RndGrid, row)) continue;
    const int64_t s = spread();
    const int64_t centre = ReadInteger(RndGrid.Cell(RndCol::Inp, row));
    const int p = ReadInteger(RndGrid.Cell(RndCol::Number, row));
    // Around the list's "Inp", which may differ from the edit table's "Input".
    if (const auto v = DrawWithin(generator, centre - s, centre + s, ReadParameterRange(c.model.Datagrid, p)))
      Apply(c, RndGrid, row, p, *v);
  }
  c.setStatus("Ready...");
}

}  // namespace vexmora
