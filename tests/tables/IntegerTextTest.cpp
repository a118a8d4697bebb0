/*
 * Checks how cell text becomes a 32-bit integer. ReadInteger takes decimal text or hex digits
 * after a dollar sign, and refuses the rest with a ConversionError that quotes the text, shortened
 * when long. ReadHexCell puts the dollar in front of a bare hex cell, and its error shows the text
 * with that dollar.
 */
#include <gtest/gtest.h>

#include "Errors.h"
#include "IntegerText.h"

namespace vexmora {
namespace {

struct Good {
  const char* text;
  int32_t value;
};

TEST(IntegerText, ReadsDecimalAndHexForms) {
  // Hex fills all 32 bits, so $FFFFFFFF is -1, while decimal stops at 2147483647.
  const Good cases[] = {
      {"0", 0},
      {"127", 127},
      {"-99", -99},
      {"+5", 5},
      {"   42", 42},
      {"$7F", 127},
      {"$7f", 127},
      {"$00ADB3B4", 11383732},
      {"  $10", 16},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$FFFFFFFF", -1},
      {"007", 7},
  };
  for (const Good& c : cases) EXPECT_EQ(ReadInteger(c.text), c.value) << c.text;
}

TEST(IntegerText, RejectsEverythingElseWithTheMessage) {
  // Blanks may only lead: "   42" is read, but "12 ", "$ 12" and a leading TAB are refused.
  const char* bad[] = {"",  " ",    "abc",        "12 ",         "1.5",        "$",   "$ 12", "- 1", "--1",
                       "+", "0x10", "2147483648", "-2147483649", "$123456789", "\t1", "1a",   "$G1"};
  for (const char* text : bad) {
    try {
      ReadInteger(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const ConversionError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

// A long text is quoted by its first 64 characters and its length; up to 64 it is whole.
TEST(IntegerText, TheMessageQuotesAtMost64CharactersOfAText) {
  const std::string x64(64, 'x');
  const struct {
    std::string text, quoted;
  } cases[] = {
      {x64, "'" + x64 + "'"},
      {x64 + "y", "'" + x64 + "...' (65 characters)"},
      {std::string(5 * 1024 * 1024, 'z'), "'" + std::string(64, 'z') + "...' (5242880 characters)"},
  };
  for (const auto& c : cases) {
    try {
      ReadInteger(c.text);
      ADD_FAILURE() << c.quoted;
    } catch (const ConversionError& e) {
      EXPECT_EQ(e.what(), c.quoted + " is not a valid integer value");
      // Only the message is shortened; the exception still carries the whole text.
      EXPECT_EQ(e.text(), c.text);
    }
  }
}

TEST(IntegerText, HexCellsAreReadWithADollarInFront) {
  EXPECT_EQ(ReadHexCell("0003"), 3);
  EXPECT_EQ(ReadHexCell("0A10"), 0x0A10);
  try {
    ReadHexCell("");
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'$' is not a valid integer value");
  }
}

}  // namespace
}  // namespace vexmora
