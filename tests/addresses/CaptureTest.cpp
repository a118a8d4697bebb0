/*
 * Feeds hand-written byte messages to CaptureSysEx and checks which cells of one capture table row
 * they fill, and checks the monitor line text separately. The capture tests build a new table, set
 * its size so that the target row 3 exists or is missing, and pass the bytes with the instrument's
 * channel. A message that is taken writes its address and value as hex texts into that row. One
 * that is not must leave the row as it was, so the tests fill cells beforehand and compare them
 * after the call; the result also carries the reason for leaving it out.
 */
#include <gtest/gtest.h>

#include "Capture.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "SysExBytes.h"

namespace vexmora {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(Capture, MonitorTextShowsLengthAndAtMost200Bytes) {
  const Bytes change = {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x12, 0x00, 0x00, 0x00, 0x05, 0xF7};
  std::string text = MonitorText(change.data(), change.size());
  EXPECT_EQ(text, "Sysex (13): F0 42 30 50 41 03 00 12 00 00 00 05 F7 ");
  // The prefix "Sysex (13): " has 12 characters and each byte takes three, two hex digits and a
  // space: 13 * 3 = 39.
  EXPECT_EQ(text.size(), 12u + 39u);
  Bytes big(300, 0xAB);
  // The number in brackets is the full length, 300, while only the first 200 bytes are written
  // out: 200 * 3 = 600 characters.
  EXPECT_EQ(MonitorText(big.data(), big.size()).size(), std::string("Sysex (300): ").size() + 600);
}

// Counted from 0, bytes 6 and 7 give Address1, 8 and 9 Address2, and 10 and 11 the captured value.
TEST(Capture, AParameterChangeGivesItsAddressAndValueTexts) {
  Table SyxGrid = NewCaptureTable();
  SyxGrid.SetRowCount(5);
  const Bytes change = {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x12, 0x00, 0x00, 0x00, 0x05, 0xF7};
  CaptureSysEx(change.data(), change.size(), kFirstChannel, SyxGrid, 3);
  EXPECT_EQ(SyxGrid.Cell(DefCol::Address1, 3), "0012");
  EXPECT_EQ(SyxGrid.Cell(DefCol::Address2, 3), "0000");
  EXPECT_EQ(SyxGrid.Cell(DefCol::Captured, 3), "0005");
  const Bytes second = {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x01, 0x4C, 0x00, 0x02, 0x7F, 0x7F, 0xF7};
  // The same row is captured again, so the later message must replace the texts of the first. The
  // value bytes 7F 7F stand side by side as "7F7F"; they are not joined into one 14-bit number.
  CaptureSysEx(second.data(), second.size(), kFirstChannel, SyxGrid, 3);
  EXPECT_EQ(SyxGrid.Cell(DefCol::Address1, 3), "014C");
  EXPECT_EQ(SyxGrid.Cell(DefCol::Captured, 3), "7F7F");
  // Capturing fills the address and value cells only; the name stays empty.
  EXPECT_EQ(SyxGrid.Cell(DefCol::Name, 3), "");
}

TEST(Capture, AnswersAndMessagesTooShortForAnAddressWriteNothing) {
  Table SyxGrid = NewCaptureTable();
  SyxGrid.SetRowCount(4);
  // These texts are there before the calls, so that a write of any kind, even of empty texts,
  // would show.
  SyxGrid.SetCell(DefCol::Address1, 3, "014C");
  SyxGrid.SetCell(DefCol::Address2, 3, "0000");
  SyxGrid.SetCell(DefCol::Captured, 3, "0001");
  const std::vector<Bytes> ignored = {
      {0xF0, 0x42, 0x30, 0x50, 0x23, 0xF7},  // Data Load Completed
      {0xF0, 0x42, 0x3F, 0x50, 0x24, 0xF7},  // Data Load Error on channel 16: too short anyway
      {0xF0, 0x42, 0x30, 0x50, 0x26, 0xF7},  // Data Format Error
      {0xF0, 1, 2, 3, 4, 5, 6, 7, 0xF7},     // nine bytes: no room for bytes 6 to 9
      {0xF0, 0xF7},
      {},
      // The inquiry reply and a program dump: replies without an address.
      {0xF0, 0x7E, 0x00, 0x06, 0x02, 0x42, 0x50, 0x00, 0x05, 0x00, 0x01, 0x05, 0x00, 0x00, 0xF7},
      {0xF0, 0x42, 0x30, 0x50, 0x40, 0x00, 0x00, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0xF7},
  };
  for (const Bytes& m : ignored) {
    // The result is tested as a bool here: false means not taken. For the empty message the size
    // is 0 and data() may be null, so the length has to be looked at before any byte.
    EXPECT_FALSE(CaptureSysEx(m.data(), m.size(), kFirstChannel, SyxGrid, 3)) << m.size();
    EXPECT_EQ(SyxGrid.Cell(DefCol::Address1, 3), "014C");
    EXPECT_EQ(SyxGrid.Cell(DefCol::Address2, 3), "0000");
    EXPECT_EQ(SyxGrid.Cell(DefCol::Captured, 3), "0001");
  }
}

// Only the instrument's own parameter change is taken; everything else on the cable is named
// with its reason and writes nothing, whatever its length.
TEST(Capture, OtherMessagesAreLeftOutWithTheirReason) {
  Table SyxGrid = NewCaptureTable();
  SyxGrid.SetRowCount(4);
  SyxGrid.SetCell(DefCol::Address1, 3, "014C");
  // The low half of the third byte is the channel counted from 0, so 0x34 means channel 5 and 0x3F
  // channel 16.
  Bytes dumpOnChannel5 = {0xF0, 0x42, 0x34, 0x50, 0x40, 0x00};
  dumpOnChannel5.resize(600, 0x11);
  dumpOnChannel5.back() = 0xF7;
  // Starts with F0 and ends with F7, but its second byte is the filler 0x11, which is why the
  // expected reason is maker ID 11h and not the length.
  Bytes huge(1 << 20, 0x11);
  huge.front() = 0xF0;
  huge.back() = 0xF7;
  Bytes piece(4096, 0x22);  // the middle of a long message
  struct Case {
    const char* what;
    Bytes bytes;
    std::string reason;
  };
  // Most cases spoil one thing in a valid 13-byte change. The dump on channel 5 differs in
  // channel, function and length, yet the expected reason is the channel, which fixes the order of
  // the tests: channel before function and length.
  const std::vector<Case> cases = {
      {"another maker", {0xF0, 0x43, 0x10, 0x4C, 0x41, 0x03, 0x00, 0x12, 0x00, 0x00, 0x00, 0x05, 0xF7},
       "another maker's (ID 43h)"},
      {"another model", {0xF0, 0x42, 0x30, 0x4A, 0x41, 0x03, 0x00, 0x12, 0x00, 0x00, 0x00, 0x05, 0xF7},
       "another Korg model's (ID 4Ah)"},
      {"another channel", {0xF0, 0x42, 0x3F, 0x50, 0x41, 0x03, 0x00, 0x12, 0x00, 0x00, 0x00, 0x05, 0xF7},
       "on channel 16, not the instrument's 1"},
      {"a dump on another channel", dumpOnChannel5, "on channel 5, not the instrument's 1"},
      {"another function", {0xF0, 0x42, 0x30, 0x50, 0x42, 0x03, 0x00, 0x12, 0x00, 0x00, 0x00, 0x05, 0xF7},
       "function 42h, not a parameter change"},
      {"another mode", {0xF0, 0x42, 0x30, 0x50, 0x41, 0x02, 0x00, 0x12, 0x00, 0x00, 0x00, 0x05, 0xF7},
       "a parameter change of mode 02h, not program edit"},
      {"ten bytes", {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x12, 0x00, 0xF7},
       "a parameter change of 10 bytes, not 13"},
      {"no F7", {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x12, 0x00, 0x00, 0x00, 0x05, 0x00},
       "a parameter change without its F7"},
      {"a status byte inside", {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x92, 0x00, 0x00, 0x00, 0x05, 0xF7},
       "a parameter change with a status byte inside"},
      {"1 MB", huge, "another maker's (ID 11h)"},
      {"a piece of a long message", piece, "not System Exclusive"},
      {"a universal message", {0xF0, 0x7E, 0x00, 0x06, 0x01, 0xF7, 0, 0, 0, 0},
       "a universal message, not a parameter change"},
  };
  for (const Case& c : cases) {
    const CaptureResult result = CaptureSysEx(c.bytes.data(), c.bytes.size(), kFirstChannel, SyxGrid, 3);
    EXPECT_FALSE(result.taken) << c.what;
    EXPECT_EQ(result.leftOut, c.reason) << c.what;
    EXPECT_EQ(SyxGrid.Cell(DefCol::Address1, 3), "014C") << c.what;
  }
  // On its own channel the instrument's change is taken, and its replies are no news.
  const Bytes on16 = {0xF0, 0x42, 0x3F, 0x50, 0x41, 0x03, 0x00, 0x12, 0x00, 0x00, 0x00, 0x05, 0xF7};
  // The same bytes were refused above as "on channel 16" with kFirstChannel; only the channel
  // argument differs here.
  EXPECT_TRUE(CaptureSysEx(on16.data(), on16.size(), 16, SyxGrid, 3).taken);
  EXPECT_EQ(SyxGrid.Cell(DefCol::Address1, 3), "0012");
  const Bytes completed = {0xF0, 0x42, 0x30, 0x50, 0x23, 0xF7};
  EXPECT_EQ(CaptureSysEx(completed.data(), completed.size(), kFirstChannel, SyxGrid, 3).leftOut, "");
}

TEST(Capture, ARowOutsideTheTableChangesNothing) {
  Table SyxGrid = NewCaptureTable();  // header and one empty row
  const Bytes change = {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x12, 0x00, 0x00, 0x00, 0x05, 0xF7};
  CaptureSysEx(change.data(), change.size(), kFirstChannel, SyxGrid, 3);
  // The table has rows 0 and 1, so row 3 does not exist. The capture must not grow the table to
  // make room for it, nor fall back to row 1.
  EXPECT_EQ(SyxGrid.RowCount(), 2);
  EXPECT_EQ(SyxGrid.Cell(DefCol::Address1, 1), "");
}

TEST(Capture, AnyBytesAreCapturedWithoutACrash) {
  Table SyxGrid = NewCaptureTable();
  SyxGrid.SetRowCount(4);
  // A fixed start value gives the same bytes on every run, so a failure can be repeated.
  uint32_t x = 7;
  for (size_t length = 0; length <= 4096; length += 97) {
    Bytes bytes(length);
    // The unsigned arithmetic wraps at 32 bits, which is well defined. The top eight bits are
    // taken because the low bits of such a generator repeat after short periods.
    for (uint8_t& b : bytes) b = static_cast<uint8_t>((x = x * 1664525u + 1013904223u) >> 24);
    CaptureSysEx(bytes.data(), bytes.size(), kFirstChannel, SyxGrid, 3);
    // An address is four hex digits or an empty cell, whatever the bytes were.
    EXPECT_LE(SyxGrid.Cell(DefCol::Address1, 3).size(), 4u);
  }
}

}  // namespace
}  // namespace vexmora
