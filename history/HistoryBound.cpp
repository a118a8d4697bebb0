/*
 * Reads the saved bound so strictly that one stray character gives nothing, and words the message
 * that reports such a text.
 */
#include "HistoryBound.h"

#include <charconv>

namespace vexmora {

std::optional<size_t> ReadHistoryBound(std::string_view text) {
  size_t bound = 0;
  // "1e3" is read as 1 with end left at the 'e', which the check of end then refuses.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), bound);
  // from_chars takes no sign or space, and says where an overflow is.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (bound < kLeastHistoryBound || bound > kMostHistoryBound) return std::nullopt;
  return bound;
}

std::string BadHistoryBoundText(std::string_view text, size_t used) {
  return "The saved bound of the history \"" + std::string(text) + "\" is not a number from " +
         std::to_string(kLeastHistoryBound) + " to " + std::to_string(kMostHistoryBound) + "; it keeps up to " +
         std::to_string(used) + " sounds.";
}

}  // namespace vexmora
