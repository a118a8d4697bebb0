#pragma once
// The bound of the history as the settings keep it, read strictly: a whole number of entries
// from kLeastHistoryBound to kMostHistoryBound, nothing else.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vexmora {

inline constexpr size_t kLeastHistoryBound = 10;
inline constexpr size_t kMostHistoryBound = 10'000'000;

// The bound `text` gives, or nothing when it is no such number ("garbage", "-7", "1e3", " 5").
std::optional<size_t> ReadHistoryBound(std::string_view text);

// What the History page says of a saved bound it cannot take, and the bound it keeps instead.
std::string BadHistoryBoundText(std::string_view text, size_t used);

}  // namespace vexmora
