/*
 * Narrows down where a field lies in a program record by comparing two records and testing
 * candidate places. ChangedBits supplies the bits that a place must cover, FittingPlaces lists the
 * candidates for one move, and SamePlaces keeps those that a second move also allows.
 */
#include "LayoutLearn.h"

#include <algorithm>
#include <set>

namespace vexmora {

namespace {

bool SamePlace(const RecordField& a, const RecordField& b) {
  return a.byte == b.byte && a.bit == b.bit && a.bits == b.bits;
}

}  // namespace

std::vector<RecordBit> ChangedBits(const ProgramRecord& before, const ProgramRecord& after) {
  std::vector<RecordBit> changed;
  // Bits are numbered from the lowest: bytes 0x05 and 0x06 differ by 0x03, so bits 0 and 1 are
  // listed.
  for (size_t i = 0; i < kProgramRecordSize; ++i)
    for (int k = 0; k < 8; ++k)
      if (((before[i] ^ after[i]) >> k) & 1) changed.push_back({static_cast<int>(i), k});
  return changed;
}

int SmallestWidth(int32_t low, int32_t high) {
  RecordField field;
  field.isSigned = low < 0;
  // For 0 to 100, 6 bits reach only 63 and 7 bits reach 127, so the result is 7. When no narrower
  // width holds the range, the loop ends at kMaxFieldBits.
  for (field.bits = 1; field.bits < kMaxFieldBits; ++field.bits)
    if (FieldLow(field) <= low && FieldHigh(field) >= high) break;
  return field.bits;
}

std::vector<RecordField> FittingPlaces(const RecordField& shape, const std::vector<RecordBit>& changed,
                                       const ProgramRecord& after, int32_t value,
                                       const std::vector<RecordField>& taken) {
  std::set<RecordBit> takenBits;
  for (const RecordField& field : taken)
    for (const RecordBit& at : FieldBits(field)) takenBits.insert(at);
  std::vector<RecordField> places;
  RecordField place = shape;
  for (place.byte = static_cast<int>(kProgramNameSize); place.byte < static_cast<int>(kProgramRecordSize); ++place.byte)
    for (place.bit = 0; place.bit < 8; ++place.bit) {
      // FitsRecord is asked first, so ReadField is not called for a place that runs past the
      // record.
      if (!FitsRecord(place) || ReadField(after, place) != value) continue;
      const std::vector<RecordBit> bits = FieldBits(place);
      const std::set<RecordBit> inside(bits.begin(), bits.end());
      // An empty `changed` passes this test for any place, leaving only the value and the taken
      // bits to narrow the list.
      const bool holdsChanges =
          std::all_of(changed.begin(), changed.end(), [&](const RecordBit& at) { return inside.count(at) > 0; });
      const bool free =
          std::none_of(bits.begin(), bits.end(), [&](const RecordBit& at) { return takenBits.count(at) > 0; });
      if (holdsChanges && free) places.push_back(place);
    }
  return places;
}

std::vector<RecordField> SamePlaces(const std::vector<RecordField>& a, const std::vector<RecordField>& b) {
  std::vector<RecordField> both;
  for (const RecordField& place : a)
    if (std::any_of(b.begin(), b.end(), [&](const RecordField& other) { return SamePlace(place, other); }))
      both.push_back(place);
  return both;
}

}  // namespace vexmora
