#pragma once
// A parameter's range, "Low" to "High" of its definition row: every value the batch commands
// write or send lies in it, whatever bounds or values their lists hold.

#include <cstdint>
#include <string>

#include "Errors.h"
#include "Table.h"

namespace vexmora {

struct ParameterRange {
  int32_t low;
  int32_t high;

  bool Contains(int64_t v) const { return low <= v && v <= high; }
  // The value in the range nearest to v (`low` when the range is empty).
  int32_t Nearest(int64_t v) const;
  // As the edit table shows a range: "0...63".
  std::string Text() const;
};

// "Low" and "High" of definition row p; ConversionError when either is not a number.
ParameterRange ReadParameterRange(const Table& Datagrid, int p);

// A list entry's value outside its parameter's range, e.g.
// "Entry 3 (Drum Kit): '150' is outside 0...63"; `outcome`, when given, follows after "; ".
class OutOfRangeError : public Error {
 public:
  OutOfRangeError(int entry, const std::string& name, const std::string& value, const ParameterRange& range,
                  const std::string& outcome = "");
};

}  // namespace vexmora
