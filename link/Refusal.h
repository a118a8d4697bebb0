#pragma once
// A message the instrument refused, as the output hands it to the window.

#include <cstdint>
#include <vector>

#include "SysExBytes.h"

namespace vexmora {

struct Refusal {
  // LoadError or FormatError. Completed: a parameter change to an address refused before in this
  // connection has now been taken, so that address stands refused no longer.
  InstrumentAnswer answer = InstrumentAnswer::None;
  std::vector<uint8_t> message;
};

}  // namespace vexmora
