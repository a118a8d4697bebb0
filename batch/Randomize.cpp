#include "Randomize.h"

#include <algorithm>
#include <chrono>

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

// Draws from the part of [lo, hi] that lies in the parameter's range and applies the value;
// bounds that cross, or miss the range altogether, leave the entry alone.
void DrawWithin(BatchContext& c, Table& RndGrid, int row, int p, std::mt19937& generator, int64_t lo, int64_t hi,
                const ParameterRange& range) {
  lo = std::max<int64_t>(lo, range.low);
  hi = std::min<int64_t>(hi, range.high);
  if (lo > hi) return;
  Apply(c, RndGrid, row, p, Draw(generator, static_cast<int32_t>(lo), static_cast<int32_t>(hi)));
}

}  // namespace

void RandomizeList(BatchContext& c, Table& RndGrid, const std::function<void()>& takeSnapshot, const SeedSource& seed) {
  takeSnapshot();
  std::mt19937 generator(seed());
  c.setCaption("Randomizing...");
  for (int row = 1; row <= RndGrid.RowCount() - 2; ++row) {
    if (!IsVisited(RndGrid, row)) continue;
    const int p = ReadInteger(RndGrid.Cell(RndCol::Number, row));
    const ParameterRange range = ReadParameterRange(c.model.Datagrid, p);
    const int64_t hi = OwnBound(RndGrid, row, RndCol::High, range.high);
    const int64_t lo = OwnBound(RndGrid, row, RndCol::Low, range.low);
    DrawWithin(c, RndGrid, row, p, generator, lo, hi, range);
  }
  c.setCaption("Ready...");
}

void RandomizeIn(BatchContext& c, Table& RndGrid, const std::function<int()>& spread,
                 const std::function<void()>& takeSnapshot, const SeedSource& seed) {
  c.setCaption("Randomize In...");
  takeSnapshot();
  std::mt19937 generator(seed());
  for (int row = 1; row <= RndGrid.RowCount() - 2; ++row) {
    if (!IsVisited(RndGrid, row)) continue;
    const int64_t s = spread();
    const int64_t centre = ReadInteger(RndGrid.Cell(RndCol::Inp, row));
    const int p = ReadInteger(RndGrid.Cell(RndCol::Number, row));
    // Around the list's "Inp", which may differ from the edit table's "Input".
    DrawWithin(c, RndGrid, row, p, generator, centre - s, centre + s, ReadParameterRange(c.model.Datagrid, p));
  }
  c.setCaption("Ready...");
}

}  // namespace vexmora
