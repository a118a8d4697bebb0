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
  EXPECT_EQ(text.size(), 12u + 39u);
  Bytes big(300, 0xAB);
  EXPECT_EQ(MonitorText(big.data(), big.size()).size(), std::string("Sysex (300): ").size() + 600);
}

TEST(Capture, AParameterChangeGivesItsAddressAndValueTexts) {
  Table SyxGrid = NewCaptureTable();
  SyxGrid.SetRowCount(5);
  const Bytes change = {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x12, 0x00, 0x00, 0x00, 0x05, 0xF7};
  CaptureSysEx(change.data(), change.size(), kFirstChannel, SyxGrid, 3);
  EXPECT_EQ(SyxGrid.Cell(DefCol::Address1, 3), "0012");
  EXPECT_EQ(SyxGrid.Cell(DefCol::Address2, 3), "0000");
  EXPECT_EQ(SyxGrid.Cell(DefCol::Captured, 3), "0005");
  const Bytes second = {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x01, 0x4C, 0x00, 0x02, 0x7F, 0x7F, 0xF7};
  CaptureSysEx(second.data(), second.size(), kFirstChannel, SyxGrid, 3);
  EXPECT_EQ(SyxGrid.Cell(DefCol::Address1, 3), "014C");
  EXPECT_EQ(SyxGrid.Cell(DefCol::Captured, 3), "7F7F");
  EXPECT_EQ(SyxGrid.Cell(DefCol::Name, 3), "");
}

TEST(Capture, AnswersAndMessagesTooShortForAnAddressWriteNothing) {
  Table SyxGrid = NewCaptureTable();
  SyxGrid.SetRowCount(4);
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
    EXPECT_FALSE(CaptureSysEx(m.data(), m.size(), kFirstChannel, SyxGrid, 3)) << m.size();
    EXPECT_EQ(SyxGrid.Cell(DefCol::Address1, 3), "014C");
    EXPECT_EQ(SyxGrid.Cell(DefCol::Address2, 3), "0000");
    EXPECT_EQ(SyxGrid.Cell(DefCol::Captured, 3), "0001");
  }
}

TEST(Capture, LongMessagesGiveShiftedTexts) {
  Table SyxGrid = NewCaptureTable();
  SyxGrid.SetRowCount(4);
  Bytes hundred(100, 0x11);
  EXPECT_TRUE(CaptureSysEx(hundred.data(), hundred.size(), kFirstChannel, SyxGrid, 3));
  EXPECT_EQ(SyxGrid.Cell(DefCol::Address1, 3), " 1 1");  // the pieces shift off the byte boundaries
  const Bytes ten = {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x12, 0x00, 0x07};
  EXPECT_TRUE(CaptureSysEx(ten.data(), ten.size(), kFirstChannel, SyxGrid, 3));
  EXPECT_EQ(SyxGrid.Cell(DefCol::Address1, 3), "0012");
  EXPECT_EQ(SyxGrid.Cell(DefCol::Address2, 3), "0007");
  EXPECT_EQ(SyxGrid.Cell(DefCol::Captured, 3), "");
}

TEST(Capture, ARowOutsideTheTableChangesNothing) {
  Table SyxGrid = NewCaptureTable();  // header and one empty row
  const Bytes change = {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x12, 0x00, 0x00, 0x00, 0x05, 0xF7};
  CaptureSysEx(change.data(), change.size(), kFirstChannel, SyxGrid, 3);
  EXPECT_EQ(SyxGrid.RowCount(), 2);
  EXPECT_EQ(SyxGrid.Cell(DefCol::Address1, 1), "");
}

TEST(Capture, AnyBytesAreCapturedWithoutACrash) {
  Table SyxGrid = NewCaptureTable();
  SyxGrid.SetRowCount(4);
  uint32_t x = 7;
  for (size_t length = 0; length <= 4096; length += 97) {
    Bytes bytes(length);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>((x = x * 1664525u + 1013904223u) >> 24);
    CaptureSysEx(bytes.data(), bytes.size(), kFirstChannel, SyxGrid, 3);
    EXPECT_LE(SyxGrid.Cell(DefCol::Address1, 3).size(), 4u);
  }
}

}  // namespace
}  // namespace vexmora
