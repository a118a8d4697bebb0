#pragma once
// Errors of building a message for the instrument, with the texts the error box shows.

#include <string>

#include "Errors.h"

namespace vexmora {

// A parameter change whose address or value would put a byte of 80h or more inside the
// message; it is refused before anything is sent.
class DataByteError : public Error {
 public:
  DataByteError(int row, const std::string& name, const std::string& address1, const std::string& address2,
                const std::string& valueCode)
      : Error("Row " + std::to_string(row) + (name.empty() ? "" : " (" + name + ")") + ": address " + address1 + " " +
              address2 + " with value code " + valueCode +
              " does not fit the 7-bit bytes of a parameter change; nothing was sent.") {}
};

}  // namespace vexmora
