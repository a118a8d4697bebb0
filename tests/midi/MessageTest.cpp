/*
 * Follows a value on its way to the instrument: it is encoded as hex text, joined with the two
 * address cells of a table row and sent as a thirteen-byte parameter change. RecordingSender keeps
 * the messages, so the tests can compare exact bytes and show that a refused row sent nothing. The
 * way back is checked on raw bytes alone, by sorting the instrument's answers from other messages.
 */
#include <gtest/gtest.h>

#include "Errors.h"
#include "MidiErrors.h"
#include "ParamChange.h"
#include "ParameterTables.h"
#include "ProgramModel.h"
#include "RecordingSender.h"
#include "SysExBytes.h"
#include "ValueCodes.h"

namespace vexmora {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(ValueCodes, WorkedValues) {
  struct Case {
    int32_t value;
    const char* scalar;
    // Null where the option encoding is not checked.
    const char* option;
  };
  // Scalars keep the low 14 bits, seven to a byte: 1000 is 7 * 128 + 104, giving 07 68, and -129
  // becomes 16255, giving 7E 7F. Options split the same way from 0 up, but -1 comes out as
  // FFFFFFFF.
  const Case cases[] = {
      {0, "0000", "0000"},      {1, "0001", "0001"},      {99, "0063", "0063"},     {127, "007F", "007F"},
      {128, "0100", "0100"},    {255, "017F", "017F"},    {1000, "0768", "0768"},   {16383, "7F7F", "7F7F"},
      {-1, "7F7F", "FFFFFFFF"}, {-64, "7F40", nullptr},   {-127, "7F01", nullptr},  {-128, "7F00", nullptr},
      {-129, "7E7F", nullptr},  {-1000, "7818", nullptr}, {-8192, "4000", nullptr}, {8191, "3F7F", "3F7F"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeScalar(c.value), c.scalar) << c.value;
    if (c.option) {
      EXPECT_EQ(EncodeOption(c.value), c.option) << c.value;
    }
  }
}

Table OneRow(const char* a, const char* b, const char* type = "scl") {
  Table Datagrid = NewDefinitionTable();
  // The value row is row 1, after row 0, so a single one takes a count of 2.
  Datagrid.SetRowCount(2);
  Datagrid.SetCell(DefCol::Type, 1, type);
  Datagrid.SetCell(DefCol::Address1, 1, a);
  Datagrid.SetCell(DefCol::Address2, 1, b);
  return Datagrid;
}

TEST(ParamChange, BuildsThirteenBytesFromTheRowAndTheCode) {
  struct Case {
    const char* a;
    const char* b;
    const char* code;
    Bytes bytes;
  };
  // After six fixed bytes come the two addresses and the code, high byte first, then F7. Cells are
  // read as hex and may be short: "12" gives 00 12.
  const Case cases[] = {
      {"0001", "0002", "7F7F", {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x01, 0x00, 0x02, 0x7F, 0x7F, 0xF7}},
      {"12", "0", "0000", {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x12, 0x00, 0x00, 0x00, 0x00, 0xF7}},
      // Only bits 0 to 15 of each word reach the message.
      {"1017F", "007f", "17F7F", {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x01, 0x7F, 0x00, 0x7F, 0x7F, 0x7F, 0xF7}},
  };
  for (const Case& c : cases) {
    test::RecordingSender out;
    SendParamChange(OneRow(c.a, c.b), 1, c.code, out);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0], c.bytes) << c.a;
  }
}

TEST(ParamChange, AMalformedAddressOrCodeSendsNothing) {
  struct Case {
    const char* a;
    const char* b;
    const char* code;
    const char* message;
  };
  // The error text shows the cell with a $ in front, the mark of a hex number. Empty text, a
  // leading blank, a sign and nine digits, too many for 32 bits, are all refused.
  const Case cases[] = {
      {"", "0002", "0000", "'$' is not a valid integer value"},
      {" 001", "0002", "0000", "'$ 001' is not a valid integer value"},
      {"0001", "-2", "0000", "'$-2' is not a valid integer value"},
      {"0001", "123456789", "0000", "'$123456789' is not a valid integer value"},
      {"0001", "0002", "", "'$' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    test::RecordingSender out;
    try {
      SendParamChange(OneRow(c.a, c.b), 1, c.code, out);
      // Reached only when nothing was thrown; it records the failure and the loop goes on to the
      // next case.
      ADD_FAILURE() << c.a;
    } catch (const ConversionError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_TRUE(out.messages.empty());
  }
}

// A byte of 80h or more inside the message would be a status byte on the cable (FF resets
// every device): such a message is refused whole, naming the row, the address and the code.
TEST(ParamChange, AByteThatNeedsEightBitsIsRefusedAndNothingSent) {
  struct Case {
    const char* a;
    const char* b;
    const char* code;
  };
  const Case cases[] = {
      {"0001", "0002", "FFFFFFFF"},                                                       // EncodeOption(-1)
      {"0001", "0002", "0080"},                                                           // a low value byte of 80h
      {"0001", "0002", "8000"},                                                           // a high value byte of 80h
      {"0080", "0000", "0000"},                                                           // an address byte of 80h
      {"8000", "0000", "0000"},     {"0000", "00FF", "0000"}, {"1ABCD", "0000", "0000"},  // the low 16 bits, AB CD
  };
  for (const Case& c : cases) {
    Table Datagrid = OneRow(c.a, c.b);
    Datagrid.SetCell(DefCol::Name, 1, "Cutoff");
    test::RecordingSender out;
    try {
      SendParamChange(Datagrid, 1, c.code, out);
      ADD_FAILURE() << c.a << " " << c.b << " " << c.code;
    } catch (const DataByteError& e) {
      // Addresses are quoted as the cells hold them: 1ABCD appears in full, although only its low
      // 16 bits count for the message.
      EXPECT_EQ(std::string(e.what()), std::string("Row 1 (Cutoff): address ") + c.a + " " + c.b + " with value code " +
                                           c.code +
                                           " does not fit the 7-bit bytes of a parameter change; nothing was sent.");
    }
    EXPECT_TRUE(out.messages.empty()) << c.code;
  }
}

TEST(ParamChange, TheRowTypeChoosesTheEncoder) {
  test::RecordingSender out;
  ProgramModel model(out);
  model.LastValueCode = "keep";
  model.Datagrid = OneRow("0", "0", "scl");
  EXPECT_TRUE(SendValue(model, 1, -1));
  EXPECT_EQ(model.LastValueCode, "7F7F");
  model.Datagrid = OneRow("0", "0", "opt");
  EXPECT_TRUE(SendValue(model, 1, 200));
  EXPECT_EQ(model.LastValueCode, "0148");
  // Set back to text that is not a code, so that a write made for the unknown type would show.
  model.LastValueCode = "keep";
  model.Datagrid = OneRow("0", "0", "xyz");
  EXPECT_FALSE(SendValue(model, 1, 5));
  EXPECT_EQ(model.LastValueCode, "keep");
  // One message each for scl and opt, none for xyz. The code 0148 is split over bytes 10 and 11.
  ASSERT_EQ(out.messages.size(), 2u);
  EXPECT_EQ(out.messages[1][10], 0x01);
  EXPECT_EQ(out.messages[1][11], 0x48);
}

TEST(InstrumentAnswers, AreRecognisedOnAnyChannel) {
  // The low digit of the third byte is the channel, F here and 0 below, and does not affect the
  // result. The fourth byte has to be 50, and the fifth tells the answers apart; 41 marks a
  // change, which is no answer.
  const Bytes completed = {0xF0, 0x42, 0x3F, 0x50, 0x23, 0xF7};
  const Bytes loadError = {0xF0, 0x42, 0x30, 0x50, 0x24, 0xF7};
  const Bytes formatError = {0xF0, 0x42, 0x30, 0x50, 0x26, 0xF7};
  const Bytes otherModel = {0xF0, 0x42, 0x30, 0x51, 0x23, 0xF7};
  const Bytes change = {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x01, 0x00, 0x02, 0x7F, 0x7F, 0xF7};
  EXPECT_EQ(ClassifyAnswer(completed.data(), completed.size()), InstrumentAnswer::Completed);
  EXPECT_EQ(ClassifyAnswer(loadError.data(), loadError.size()), InstrumentAnswer::LoadError);
  EXPECT_EQ(ClassifyAnswer(formatError.data(), formatError.size()), InstrumentAnswer::FormatError);
  EXPECT_EQ(ClassifyAnswer(otherModel.data(), otherModel.size()), InstrumentAnswer::None);
  EXPECT_EQ(ClassifyAnswer(change.data(), change.size()), InstrumentAnswer::None);
}

}  // namespace
}  // namespace vexmora
