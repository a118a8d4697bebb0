/*
 * Checks that the text of a saved history bound is read as a whole number from 10 to 10000000 or
 * refused, and that the message on a refused one quotes it beside the bound that stays.
 */
#include <gtest/gtest.h>

#include "HistoryBound.h"

namespace vexmora {
namespace {

TEST(HistoryBound, OnlyAWholeNumberInItsRangeIsABound) {
  struct Case {
    const char* text;
    std::optional<size_t> bound;
  };
  // Both ends of the range are taken, 9 and 10000001 are not; a sign, a space or an exponent
  // refuses the whole text.
  const Case cases[] = {
      {"500", 500},         {"10", 10},          {"10000000", 10'000'000}, {"100001", 100'001},
      {"garbage", {}},      {"-7", {}},          {"2147483648", {}},       {"18446744073709551616", {}},
      {"9", {}},            {"0", {}},           {"", {}},                 {" 500", {}},
      {"500 ", {}},         {"+500", {}},        {"1e3", {}},              {"500.0", {}},
      {"10000001", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadHistoryBound(c.text), c.bound) << '"' << c.text << '"';
}

TEST(HistoryBound, ABadBoundIsSaidWithWhatIsKept) {
  EXPECT_EQ(BadHistoryBoundText("-7", 500),
            "The saved bound of the history \"-7\" is not a number from 10 to 10000000; it keeps up to 500 sounds.");
}

}  // namespace
}  // namespace vexmora
