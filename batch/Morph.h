#pragma once
// A morph between two sounds: the values of a sound part way from one to the other. Numbers
// move linearly, options and any other value switch over at the middle.

#include <string>
#include <vector>

#include "Errors.h"
#include "SoundValueTexts.h"
#include "Table.h"

namespace vexmora {

inline constexpr int kMorphEnd = 100;  // the position of the second sound, in percent

// Two sounds, or a sound and its rows, of different lengths.
class MorphShapeError : public Error {
 public:
  MorphShapeError(size_t first, size_t second, size_t rows)
      : Error("Cannot morph a sound of " + std::to_string(first) + " values into one of " +
              std::to_string(second) + " over " + std::to_string(rows) + " rows") {}
};

// The values at `percent` (0 = `first`, kMorphEnd = `second`, clamped to that) of two sounds
// whose value k belongs to definition row rows[k]. On an "scl" row where both are integer
// text: the value between them, rounded half away from zero, then kept inside the row's
// Low..High (ConversionError when those are no numbers). Elsewhere the first value below the
// middle, the second from it on. MorphShapeError when the three lengths differ.
SoundValueTexts MorphValues(const Table& Datagrid, const std::vector<int>& rows, const SoundValueTexts& first,
                            const SoundValueTexts& second, int percent);

}  // namespace vexmora
