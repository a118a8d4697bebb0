/*
 * Makes new sounds as copies, decided by the inputs and a seed, so the same call gives the same
 * result. For a round, each variant gets a seed derived from the round's, and the values drawn
 * with it replace those in a copy of the base. Mixing stands apart and picks between two sounds
 * position by position.
 */
#include "Variations.h"

#include <map>
#include <random>

#include "IntegerText.h"
#include "Randomize.h"

namespace vexmora {

uint32_t VariantSeed(uint32_t roundSeed, int k) {
  std::seed_seq sequence{roundSeed, static_cast<uint32_t>(k), uint32_t{0x76617269}};
  uint32_t seed = 0;
  sequence.generate(&seed, &seed + 1);
  return seed;
}

SoundValueTexts MakeVariant(const SoundValueTexts& base, const std::vector<int>& rows, const Table& RndGrid,
                            const Table& Datagrid, int percent, uint32_t seed) {
  std::map<int, size_t> line;
  // Parameter row to index in `base`: with rows {5, 9}, a draw for parameter 9 replaces value 1.
  for (size_t i = 0; i < rows.size() && i < base.size(); ++i) line[rows[i]] = i;
  SoundValueTexts variant = base;
  DrawByChance(RndGrid, Datagrid, percent, seed, [&](const ListDraw& d) {
    if (const auto at = line.find(d.param); at != line.end()) variant[at->second] = IntegerText(d.value);
  });
  return variant;
}

std::vector<SoundValueTexts> MakeVariations(const SoundValueTexts& base, const std::vector<int>& rows,
                                            const Table& RndGrid, const Table& Datagrid, int percent,
                                            uint32_t roundSeed, int count) {
  std::vector<SoundValueTexts> variants;
  // Every variant starts from `base`, so raising `count` leaves the earlier ones unchanged.
  for (int k = 1; k <= count; ++k)
    variants.push_back(MakeVariant(base, rows, RndGrid, Datagrid, percent, VariantSeed(roundSeed, k)));
  return variants;
}

SoundValueTexts MixSounds(const SoundValueTexts& a, const SoundValueTexts& b, uint32_t seed) {
  if (a.size() != b.size()) throw MixShapeError(a.size(), b.size());
  std::mt19937 choices(seed);
  SoundValueTexts mix(a.size());
  // Draws even where both values agree, so the choices depend only on seed and position.
  for (size_t i = 0; i < a.size(); ++i) mix[i] = Draw(choices, 0, 1) == 0 ? a[i] : b[i];
  return mix;
}

}  // namespace vexmora
