#include <gtest/gtest.h>

#include "Errors.h"
#include "MessageErrors.h"
#include "ParamChange.h"
#include "ParameterTables.h"
#include "ProgramDump.h"
#include "OneRowTable.h"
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
    const char* option;
  };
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

// A parameter change carries the code's two low bytes; decoding them gives every value back.
TEST(ValueCodes, DecodingUndoesEachEncoding) {
  auto decode = [](const std::string& code, bool option) {
    const uint32_t word = static_cast<uint32_t>(std::stoul(code, nullptr, 16));
    return DecodeValue(static_cast<uint8_t>((word >> 8) & 0xFF), static_cast<uint8_t>(word & 0xFF), option);
  };
  for (int32_t v = -8192; v <= 8191; ++v) ASSERT_EQ(decode(EncodeScalar(v), false), v);
  for (int32_t v = 0; v <= 16383; ++v) ASSERT_EQ(decode(EncodeOption(v), true), v);
}

using test::OneRow;

TEST(ParamChange, BuildsThirteenBytesFromTheRowAndTheCode) {
  struct Case {
    const char* a;
    const char* b;
    const char* code;
    Bytes bytes;
  };
  const Case cases[] = {
      {"0001", "0002", "7F7F", {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x01, 0x00, 0x02, 0x7F, 0x7F, 0xF7}},
      {"12", "0", "0000", {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x12, 0x00, 0x00, 0x00, 0x00, 0xF7}},
      // Only bits 0 to 15 of each word reach the message.
      {"1017F", "007f", "17F7F", {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x01, 0x7F, 0x00, 0x7F, 0x7F, 0x7F, 0xF7}},
  };
  for (const Case& c : cases) {
    test::RecordingSender out;
    SendParamChange(OneRow(c.a, c.b), 1, c.code, kFirstChannel, out);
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
      SendParamChange(OneRow(c.a, c.b), 1, c.code, kFirstChannel, out);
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
      SendParamChange(Datagrid, 1, c.code, kFirstChannel, out);
      ADD_FAILURE() << c.a << " " << c.b << " " << c.code;
    } catch (const DataByteError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Row 1 (Cutoff): address ") + c.a + " " + c.b + " with value code " +
                                           c.code +
                                           " does not fit the 7-bit bytes of a parameter change; nothing was sent.");
    }
    EXPECT_TRUE(out.messages.empty()) << c.code;
  }
}

// The channel is the low nibble of 3g in the instrument's own messages and of 0g in its
// inquiry reply; channel 1 gives the bytes of a program that knows no channel.
TEST(Channel, IsTheLowNibbleOfEveryMessageSentAndRecognised) {
  struct Case {
    int channel;
    uint8_t format;  // 3g
  };
  for (const Case c : {Case{1, 0x30}, Case{2, 0x31}, Case{10, 0x39}, Case{16, 0x3F}}) {
    SCOPED_TRACE(c.channel);
    const ParamChangeBytes change = BuildParamChange(0x014C, 0x0002, 0x0001, c.channel);
    EXPECT_EQ(Bytes(change.begin(), change.end()),
              (Bytes{0xF0, 0x42, c.format, 0x50, 0x41, 0x03, 0x01, 0x4C, 0x00, 0x02, 0x00, 0x01, 0xF7}));
    EXPECT_EQ(ChannelOfFormatByte(c.format), c.channel);

    const Bytes completed = {0xF0, 0x42, c.format, 0x50, 0x23, 0xF7};
    const Bytes loadError = {0xF0, 0x42, c.format, 0x50, 0x24, 0xF7};
    const Bytes formatError = {0xF0, 0x42, c.format, 0x50, 0x26, 0xF7};
    EXPECT_EQ(ClassifyAnswer(completed.data(), completed.size(), c.channel), InstrumentAnswer::Completed);
    EXPECT_EQ(ClassifyAnswer(loadError.data(), loadError.size(), c.channel), InstrumentAnswer::LoadError);
    EXPECT_EQ(ClassifyAnswer(formatError.data(), formatError.size(), c.channel), InstrumentAnswer::FormatError);
    EXPECT_EQ(BuildAnswer(InstrumentAnswer::Completed, c.channel), completed);
    // The answer of an instrument on another channel is no answer to this program.
    const int other = c.channel % 16 + 1;
    EXPECT_EQ(ClassifyAnswer(completed.data(), completed.size(), other), InstrumentAnswer::None);

    EXPECT_EQ(BuildProgramDumpRequest(c.channel), (Bytes{0xF0, 0x42, c.format, 0x50, 0x10, 0x00, 0xF7}));
    const Bytes reply = {
        0xF0, 0x7E, static_cast<uint8_t>(c.channel - 1), 0x06, 0x02, 0x42, 0x50, 0x00, 0x05, 0x00, 0x01, 0x05, 0x00,
        0x00, 0xF7};
    EXPECT_EQ(BuildInquiryReply({c.channel, {0x01, 0x05, 0x00, 0x00}}), reply);
    const std::optional<InquiryReply> parsed = ParseInquiryReply(reply.data(), reply.size());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->channel, c.channel);
    EXPECT_EQ(VersionText(parsed->version), "1.05");

    const Bytes toAll = BuildDeviceInquiry();
    const Bytes toChannel = BuildDeviceInquiry(static_cast<uint8_t>(c.channel - 1));
    EXPECT_EQ(toAll, (Bytes{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}));
    EXPECT_TRUE(IsDeviceInquiryFor(toAll.data(), toAll.size(), c.channel));
    EXPECT_TRUE(IsDeviceInquiryFor(toChannel.data(), toChannel.size(), c.channel));
    EXPECT_FALSE(IsDeviceInquiryFor(toChannel.data(), toChannel.size(), other));
  }
}

TEST(InstrumentAnswers, OtherMessagesAreNoAnswers) {
  const Bytes otherModel = {0xF0, 0x42, 0x30, 0x51, 0x23, 0xF7};
  const Bytes change = {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x01, 0x00, 0x02, 0x7F, 0x7F, 0xF7};
  const Bytes otherReply = {0xF0, 0x7E, 0x00, 0x06, 0x02, 0x41, 0x50, 0x00, 0x05, 0x00, 0x01, 0x05, 0x00, 0x00, 0xF7};
  EXPECT_EQ(ClassifyAnswer(otherModel.data(), otherModel.size(), 1), InstrumentAnswer::None);
  EXPECT_EQ(ClassifyAnswer(change.data(), change.size(), 1), InstrumentAnswer::None);
  EXPECT_FALSE(ParseInquiryReply(otherReply.data(), otherReply.size()));
  EXPECT_FALSE(ParseInquiryReply(change.data(), change.size()));
}

// What the instrument sends when a control on its front panel moves, and what is no such message.
TEST(ReceivedParamChange, ReadsTheAddressAndValueOfProgramEditModeOnTheChannel) {
  const Bytes change = {0xF0, 0x42, 0x32, 0x50, 0x41, 0x03, 0x01, 0x7F, 0x00, 0x22, 0x7E, 0x05, 0xF7};
  const std::optional<ReceivedParamChange> read = ParseParamChange(change.data(), change.size(), 3);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->a, 0x017Fu);
  EXPECT_EQ(read->b, 0x0022u);
  EXPECT_EQ(read->hi, 0x7E);
  EXPECT_EQ(read->lo, 0x05);

  auto with = [&](size_t at, uint8_t byte) {
    Bytes b = change;
    b[at] = byte;
    return b;
  };
  const Bytes none[] = {
      with(2, 0x30),                            // another channel
      with(5, 0x00),                            // not program edit mode
      with(4, 0x40),                            // another function
      with(11, 0x85),                           // a status byte inside
      with(12, 0x00),                           // no F7
      Bytes(change.begin(), change.end() - 1),  // cut short
  };
  for (const Bytes& b : none) EXPECT_FALSE(ParseParamChange(b.data(), b.size(), 3)) << b.size();
}

}  // namespace
}  // namespace vexmora
