#include "SettingText.h"

#include <charconv>

namespace vexmora {

std::optional<bool> ParseSettingBool(std::string_view text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

std::optional<int> ParseSettingInt(std::string_view text, int low, int high) {
  // from_chars takes no "+" and no spaces, but it does take a lone "-" as nothing read.
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace vexmora
