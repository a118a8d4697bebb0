/*
 * Mixes two equally long lists of value texts into a third, entry by entry. The definition row
 * decides whether two numbers are interpolated or one of the texts is taken unchanged.
 */
#include "Morph.h"

#include <algorithm>
#include <cstdint>

#include "IntegerText.h"
#include "ParameterRange.h"
#include "ParameterTables.h"

namespace vexmora {

namespace {

// (a * (100 - p) + b * p) / 100, rounded half away from zero, in integers so that no end moves.
int64_t Between(int32_t a, int32_t b, int percent) {
  // Widened to 64 bits first, as a 32-bit value times 100 can overflow. For 10 and 13 at 50
  // percent the sum is 1150, and (1150 + 50) / 100 gives 12; -10 and -13 give -12 through the
  // mirrored branch.
  const int64_t sum = int64_t{a} * (kMorphEnd - percent) + int64_t{b} * percent;
  return sum >= 0 ? (sum + kMorphEnd / 2) / kMorphEnd : -((-sum + kMorphEnd / 2) / kMorphEnd);
}

}  // namespace

SoundValueTexts MorphValues(const Table& Datagrid, const std::vector<int>& rows, const SoundValueTexts& first,
                            const SoundValueTexts& second, int percent) {
  if (first.size() != second.size() || first.size() != rows.size())
    throw MorphShapeError(first.size(), second.size(), rows.size());
  percent = std::clamp(percent, 0, kMorphEnd);
  const bool secondSide = 2 * percent >= kMorphEnd;
  SoundValueTexts values;
  values.reserve(rows.size());
  for (size_t k = 0; k < rows.size(); ++k) {
    int32_t a = 0, b = 0;
    if (Datagrid.Cell(DefCol::Type, rows[k]) == kTypeScalar && TryReadInteger(first[k], a) &&
        TryReadInteger(second[k], b)) {
      // The range applies even at 0 percent: a first value of 70 on a row of 0 to 63 comes out as
      // 63.
      values.push_back(IntegerText(ReadParameterRange(Datagrid, rows[k]).Nearest(Between(a, b, percent))));
    } else {
      values.push_back(secondSide ? second[k] : first[k]);
    }
  }
  return values;
}

}  // namespace vexmora
