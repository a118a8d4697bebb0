// The settings' texts read strictly: only a setting's own values count, anything else is none.
#include <gtest/gtest.h>

#include "SettingText.h"

namespace vexmora {
namespace {

// Matching is exact: case, blanks and leading zeros all count, so "True" and "01" give no value,
// not false.
TEST(SettingText, ABooleanIsTrueFalseOneOrZeroOnly) {
  const std::pair<const char*, std::optional<bool>> cases[] = {
      {"true", true},         {"1", true},           {"false", false},      {"0", false},
      {"garbage", std::nullopt}, {"", std::nullopt},  {"True", std::nullopt}, {"yes", std::nullopt},
      {"2", std::nullopt},    {" true", std::nullopt}, {"true ", std::nullopt}, {"01", std::nullopt},
  };
  // The quotes in the message make leading and trailing blanks visible.
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseSettingBool(text), expected) << '"' << text << '"';
}

TEST(SettingText, ANumberIsDecimalAndInsideItsRange) {
  // Leading zeros are accepted, so "007" is 7. A number too large for int gives no value and does
  // not wrap into the range.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"1", 1},
      {"16", 16},
      {"007", 7},
      {"17", std::nullopt},  // above the range
      {"0", std::nullopt},   // below it
      {"-3", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"5x", std::nullopt},
      {"$A", std::nullopt},
      {"0x5", std::nullopt},
      {"5.0", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseSettingInt(text, 1, 16), expected) << '"' << text << '"';
  // The same "-3" was refused above only for its range; a minus sign is allowed, a plus sign is
  // not.
  EXPECT_EQ(ParseSettingInt("-3", -5, 5), -3);
}

}  // namespace
}  // namespace vexmora
