// The integer text conversion: any bytes convert or raise the exact conversion message.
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
    if (text.find('\0') == std::string::npos && std::string(e.what()) != "'" + text + "' is not a valid integer value")
      std::abort();
  }
  return 0;
}
