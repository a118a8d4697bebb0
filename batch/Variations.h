#pragma once
// Variations of a sound to choose from by ear: each one "RND %" over the random list's
// switched-on entries and their bounds, drawn into a copy of the sound's values. Nothing here
// writes the edit table or the list (its "Inp" stays), takes the undo snapshot or sends.

#include <cstdint>
#include <string>
#include <vector>

#include "Errors.h"
#include "SoundValueTexts.h"
#include "Table.h"

namespace vexmora {

// The seed of variant k (1..N) of a round: the same round seed and k give the same seed.
uint32_t VariantSeed(uint32_t roundSeed, int k);

// `base` (its values on `rows`, the edit table's rows that carry a value, in the same order)
// with "RND %" at `percent` over the list drawn into it as the command with `seed` would;
// an entry whose parameter is not among `rows` is left out.
SoundValueTexts MakeVariant(const SoundValueTexts& base, const std::vector<int>& rows, const Table& RndGrid,
                            const Table& Datagrid, int percent, uint32_t seed);

// Variants 1..count of a round, variant k drawn with VariantSeed(roundSeed, k).
std::vector<SoundValueTexts> MakeVariations(const SoundValueTexts& base, const std::vector<int>& rows,
                                            const Table& RndGrid, const Table& Datagrid, int percent,
                                            uint32_t roundSeed, int count);

// Two sounds of the same shape with another number of values.
class MixShapeError : public Error {
 public:
  MixShapeError(size_t a, size_t b)
      : Error("The sounds to mix hold " + std::to_string(a) + " and " + std::to_string(b) + " values") {}
};

// Each value taken from `a` or from `b`, an even chance each, the choices drawn from `seed`.
SoundValueTexts MixSounds(const SoundValueTexts& a, const SoundValueTexts& b, uint32_t seed);

}  // namespace vexmora
