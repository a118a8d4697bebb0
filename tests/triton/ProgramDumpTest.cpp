// The program dump: Korg's 7-bit packing and the dump message, against hand-worked bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ProgramDump.h"

namespace vexmora {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(SevenBitPacking, HandWorkedGroups) {
  struct Case {
    const char* name;
    Bytes data;
    Bytes packed;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one byte with bit 7", {0x81}, {0x01, 0x01}},
      // Top bits 0, 2 and 5 of the first group: 25h; the second group's first byte: 01h.
      {"a full group and two bytes",
       {0x80, 0x01, 0xFF, 0x7F, 0x00, 0x81, 0x02, 0xC3, 0x04},
       {0x25, 0x00, 0x01, 0x7F, 0x7F, 0x00, 0x01, 0x02, 0x01, 0x43, 0x04}},
      {"bit 7 of the seventh byte", {0, 0, 0, 0, 0, 0, 0x80}, {0x40, 0, 0, 0, 0, 0, 0, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PackSevenBit(c.data.data(), c.data.size()), c.packed);
    EXPECT_EQ(UnpackSevenBit(c.packed.data(), c.packed.size()), c.data);
  }
}

ProgramRecord EveryByteValue() {
  ProgramRecord record;
  for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(i * 37 + 11);
  return record;
}

// The name as a line of text: padded with spaces or NULs, with a line end or TAB inside.
TEST(ProgramDump, TheProgramNameIsOneLineOfText) {
  struct Case {
    const char* what;
    std::string bytes;  // the first 16 bytes of the record, the rest NUL
    std::string name;
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {"padded with spaces", "Piano           ", "Piano"},
      {"padded with NULs", "Piano", "Piano"},
      {"all NULs", "", ""},
      {"a line end inside", "Piano\r\nTwo", "Piano  Two"},
      {"a TAB and a NUL inside", "A\tB\0C"s, "A B C"},
      {"every byte used", "0123456789ABCDEF", "0123456789ABCDEF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRecord record{};
    std::copy(c.bytes.begin(), c.bytes.end(), record.begin());
    EXPECT_EQ(ProgramName(record), c.name);
  }
}

TEST(ProgramDump, TheRecordTravelsIn625BytesAndComesBackWhole) {
  const ProgramRecord record = EveryByteValue();
  const Bytes dump = BuildProgramDump(record, 3);
  ASSERT_EQ(dump.size(), 625u);
  EXPECT_EQ(Bytes(dump.begin(), dump.begin() + 6), (Bytes{0xF0, 0x42, 0x32, 0x50, 0x40, 0x00}));
  EXPECT_EQ(dump.back(), 0xF7);
  for (size_t i = 1; i + 1 < dump.size(); ++i) EXPECT_LT(dump[i], 0x80) << i;
  // Byte 539 alone in the last group, behind its top-bits byte.
  EXPECT_EQ(dump[623], record[539] & 0x7F);
  EXPECT_EQ(dump[622], record[539] >> 7);
  const std::optional<ProgramRecord> back = ParseProgramDump(dump.data(), dump.size(), 3);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, record);
}

TEST(ProgramDump, AnythingButAWholeDumpOnTheChannelIsNoDump) {
  const Bytes dump = BuildProgramDump(EveryByteValue(), 1);
  struct Case {
    const char* name;
    std::function<void(Bytes&)> spoil;
  };
  const std::vector<Case> cases = {
      {"another channel", [](Bytes& b) { b[2] = 0x31; }},
      {"one byte short", [](Bytes& b) { b.erase(b.begin() + 100); }},
      {"one byte more", [](Bytes& b) { b.insert(b.begin() + 100, 0x00); }},
      {"a MOSS program", [](Bytes& b) { b[5] = 0x01; }},
      {"another function", [](Bytes& b) { b[4] = 0x4C; }},
      {"another maker", [](Bytes& b) { b[1] = 0x43; }},
      {"a status byte inside", [](Bytes& b) { b[300] = 0x90; }},
      {"no end", [](Bytes& b) { b.back() = 0x00; }},
  };
  ASSERT_TRUE(ParseProgramDump(dump.data(), dump.size(), 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = dump;
    c.spoil(bytes);
    EXPECT_FALSE(ParseProgramDump(bytes.data(), bytes.size(), 1));
  }
}

}  // namespace
}  // namespace vexmora
