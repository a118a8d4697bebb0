// The integer text conversion: any bytes convert or raise the exact conversion message, which
// quotes at most 64 characters of the text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Errors.h"
#include "IntegerText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int32_t value = 0;
  const bool ok = vexmora::TryReadInteger(text, value);
  try {
    const int32_t again = vexmora::ReadInteger(text);
    if (!ok || again != value) std::abort();
    // Decimal text written back reads as the same value.
    if (vexmora::ReadInteger(vexmora::IntegerText(value)) != value) std::abort();
  } catch (const vexmora::ConversionError& e) {
    // what() is a C string, so compare the message as the error holds it.
    if (ok || e.text() != text) std::abort();
    // Texts beyond 64 characters are quoted by their first 64 and their length.
    const std::string quoted = text.size() <= 64
                                   ? "'" + text + "'"
                                   : "'" + text.substr(0, 64) + "...' (" + std::to_string(text.size()) + " characters)";
    if (quoted.find('\0') == std::string::npos && std::string(e.what()) != quoted + " is not a valid integer value")
      std::abort();
  }
  return 0;
}
