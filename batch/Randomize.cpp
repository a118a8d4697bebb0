#include "Randomize.h"

#include <chrono>

#include "IntegerText.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "RandomList.h"

namespace vexmora {

uint32_t ClockSeed() {
  return static_cast<uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

int32_t Draw(std::mt19937& generator, int32_t lo, int32_t hi) {
  return std::uniform_int_distribution<int32_t>(lo, hi)(generator);
}

bool IsVisited(const Table& rnd, int row) {
  return row >= 1 && row <= rnd.RowCount() - 2 && !rnd.Cell(RndCol::Values, row).empty() &&
         rnd.Cell(RndCol::Off, row) != kOffFlag;
}

namespace {

void Apply(BatchContext& c, Table& rnd, int row, int p, int32_t v) {
  // The edit table first, then the entry, then the message: as one edit would.
  const std::string text = IntegerText(v);
  c.edit.SetCell(EditCol::Input, p, text);
  rnd.SetCell(RndCol::Inp, row, text);
  SelectAndSend(c, p, v, text);
}

int32_t Bound(const Table& rnd, int row, int col, const Table& defs, int p, int defCol) {
  const std::string& own = rnd.Cell(col, row);
  return ReadInteger(own.empty() ? defs.Cell(defCol, p) : own);
}

}  // namespace

void RandomizeList(BatchContext& c, Table& rnd, const std::function<void()>& takeSnapshot, const SeedSource& seed) {
  takeSnapshot();
  std::mt19937 generator(seed());
  c.setCaption("Randomizing...");
  for (int row = 1; row <= rnd.RowCount() - 2; ++row) {
    if (!IsVisited(rnd, row)) continue;
    const int p = ReadInteger(rnd.Cell(RndCol::Number, row));
    const int32_t hi = Bound(rnd, row, RndCol::High, c.defs, p, DefCol::High);
    const int32_t lo = Bound(rnd, row, RndCol::Low, c.defs, p, DefCol::Low);
    if (lo > hi) continue;
    Apply(c, rnd, row, p, Draw(generator, lo, hi));
  }
  c.setCaption("Ready...");
}

void RandomizeIn(BatchContext& c, Table& rnd, const std::function<int()>& spread,
                 const std::function<void()>& takeSnapshot, const SeedSource& seed) {
  c.setCaption("Randomize In...");
  takeSnapshot();
  std::mt19937 generator(seed());
  for (int row = 1; row <= rnd.RowCount() - 2; ++row) {
    if (!IsVisited(rnd, row)) continue;
    const int64_t s = spread();
    const int64_t centre = ReadInteger(rnd.Cell(RndCol::Inp, row));
    const int p = ReadInteger(rnd.Cell(RndCol::Number, row));
    const int64_t high = ReadInteger(c.defs.Cell(DefCol::High, p));
    const int64_t low = ReadInteger(c.defs.Cell(DefCol::Low, p));
    const int64_t hi = std::min(centre + s, high);
    const int64_t lo = std::max(centre - s, low);
    if (lo > hi) continue;
    Apply(c, rnd, row, p, Draw(generator, static_cast<int32_t>(lo), static_cast<int32_t>(hi)));
  }
  c.setCaption("Ready...");
}

}  // namespace vexmora
