#pragma once
// The texts of the settings the program keeps between runs, read strictly: a value that is
// not one of the setting's own, whatever put it there, counts as no value at all, so that the
// setting takes its default rather than some reading of a typo.

#include <optional>
#include <string_view>

namespace vexmora {

// "true" or "1" is true, "false" or "0" is false; anything else is no value.
std::optional<bool> ParseSettingBool(std::string_view text);

// Decimal digits with an optional "-", nothing else, from `low` to `high`; anything else
// (spaces, "+", hex, a fraction, a number outside) is no value.
std::optional<int> ParseSettingInt(std::string_view text, int low, int high);

}  // namespace vexmora
