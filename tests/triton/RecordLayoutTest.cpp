// The record layout: fields read and written against hand-worked bytes, and Record.dat read
// against a small definition table.
#include <gtest/gtest.h>

#include "Errors.h"
#include "ParameterTables.h"
#include "RecordLayout.h"
#include "TempDir.h"

namespace vexmora {
namespace {

// The row number and name keep their defaults, because reading and writing bits look only at the
// place, the width and the sign.
RecordField Field(int byte, int bit, int bits, bool isSigned = false) {
  RecordField field;
  field.byte = byte;
  field.bit = bit;
  field.bits = bits;
  field.isSigned = isSigned;
  return field;
}

ProgramRecord Filled(uint8_t byte) {
  ProgramRecord record;
  record.fill(byte);
  return record;
}

// Each value is written over a record of zeros and over one of ones. A stray 1 outside the field
// shows in the first, a neighbour cleared by mistake in the second.
TEST(RecordField, ReadsAndWritesItsBitsAndNoOthers) {
  struct Case {
    const char* name;
    RecordField field;
    int32_t value;
    std::vector<uint8_t> bytes;  // from the field's byte on, in a record of zeros
    std::vector<uint8_t> mask;   // the field's bits in those bytes
  };
  // The bytes are the value shifted up by the field's bit, high byte first. In the case across two
  // bytes, 9 << 6 is 0x0240 and the mask 0x0F << 6 is 0x03C0, so byte 60 gets 0x02 and byte 61
  // gets 0x40.
  const Case cases[] = {
      {"two packed bits from bit 4", Field(204, 4, 2), 2, {0x20}, {0x30}},
      {"bit 7", Field(230, 7, 1), 1, {0x80}, {0x80}},
      {"a whole unsigned byte", Field(233, 0, 8), 200, {0xC8}, {0xFF}},
      {"a signed byte", Field(263, 0, 8, true), -10, {0xF6}, {0xFF}},
      {"the 12-bit multisample word", Field(230, 0, 12), 424, {0x01, 0xA8}, {0x0F, 0xFF}},
      {"a signed 16-bit tune", Field(264, 0, 16, true), -1200, {0xFB, 0x50}, {0xFF, 0xFF}},
      {"four bits across two bytes", Field(60, 6, 4), 9, {0x02, 0x40}, {0x03, 0xC0}},
      {"a signed field of three bits", Field(70, 3, 3, true), -3, {0x28}, {0x38}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRecord zeros = Filled(0x00), ones = Filled(0xFF);
    WriteField(zeros, c.field, c.value);
    WriteField(ones, c.field, c.value);
    ProgramRecord expectZeros = Filled(0x00), expectOnes = Filled(0xFF);
    for (size_t i = 0; i < c.bytes.size(); ++i) {
      const size_t at = static_cast<size_t>(c.field.byte) + i;
      expectZeros[at] = c.bytes[i];
      // Over ones, the bits outside the mask must stay set: for the 12-bit word, byte 230 is
      // expected to be 0xF0 | 0x01, which is 0xF1.
      expectOnes[at] = static_cast<uint8_t>((0xFF & ~c.mask[i]) | c.bytes[i]);
    }
    EXPECT_EQ(zeros, expectZeros);
    EXPECT_EQ(ones, expectOnes);
    EXPECT_EQ(ReadField(zeros, c.field), c.value);
    EXPECT_EQ(ReadField(ones, c.field), c.value);
  }
}

TEST(RecordField, NeighboursInOneWordKeepTheirValues) {
  // The multisample word with its start offset and reverse switches, as the shipped layout has them.
  const RecordField number = Field(230, 0, 12), startOffset = Field(230, 7, 1), reverse = Field(230, 6, 1);
  ProgramRecord record = Filled(0x00);
  WriteField(record, startOffset, 1);
  // 4095 sets all twelve bits, so the later write of 300 has to clear old ones as well as set new
  // ones.
  WriteField(record, number, 4095);
  WriteField(record, reverse, 1);
  WriteField(record, number, 300);
  EXPECT_EQ(ReadField(record, startOffset), 1);
  EXPECT_EQ(ReadField(record, reverse), 1);
  EXPECT_EQ(ReadField(record, number), 300);
  WriteField(record, startOffset, 0);
  // 300 is 0x12C: its top digit 1 lies in the low half of byte 230 beside the reverse bit 0x40,
  // giving 0x41, and 0x2C fills byte 231.
  EXPECT_EQ(record[230], 0x41);
  EXPECT_EQ(record[231], 0x2C);
  // Only the low bits of a value too wide reach the field.
  WriteField(record, reverse, 2);
  // 2 is binary 10, so the one bit that fits is 0 and the switch turns off.
  EXPECT_EQ(ReadField(record, reverse), 0);
  EXPECT_EQ(ReadField(record, number), 300);
}

// The limits follow from width and sign alone; 16 bits signed is the widest signed field a layout
// may have.
TEST(RecordField, TheRangeOfAField) {
  EXPECT_EQ(FieldLow(Field(16, 0, 8, true)), -128);
  EXPECT_EQ(FieldHigh(Field(16, 0, 8, true)), 127);
  EXPECT_EQ(FieldLow(Field(16, 0, 12)), 0);
  EXPECT_EQ(FieldHigh(Field(16, 0, 12)), 4095);
  EXPECT_EQ(FieldHigh(Field(16, 0, 16, true)), 32767);
}

// Rows 1 a heading, 2 an option 0..2, 3 a signed number, 4 a 12-bit number.
Table SmallDefinitions() {
  Table Datagrid = NewDefinitionTable();
  Datagrid.SetRowCount(5);
  // The last two cells are High and then Low. Offset's Low of -99 is what makes its field signed.
  const char* rows[][5] = {{"1", "Group", "", "", ""},
                           {"2", "Mode", "opt", "2", "0"},
                           {"3", "Offset", "scl", "99", "-99"},
                           {"4", "Number", "scl", "424", "0"}};
  // Row 0 is left as the new table has it, so definition row r comes from rows[r - 1].
  for (int r = 1; r <= 4; ++r)
    for (int c = 0; c < 5; ++c) Datagrid.SetCell(c, r, rows[r - 1][c]);
  Datagrid.SetCell(DefCol::Add1, 1, "c");
  return Datagrid;
}

const std::string kHeader = "Nr.\tName\tByte\tBit\tBits\t\r\n";

TEST(RecordLayoutFile, EachValueRowGetsItsField) {
  test::TempDir dir;
  // Offset has its row but no place: Byte, Bit and Bits are all empty, which is accepted, while
  // leaving out one or two of them is a problem.
  test::WriteBytes(dir / "Record.dat",
                   kHeader + "2\tMode\t20\t4\t2\t\r\n3\tOffset\t\t\t\t\r\n4\tNumber\t30\t0\t12\t\r\n");
  const RecordLayout layout = LoadRecordLayout(dir / "Record.dat", SmallDefinitions());
  // The unplaced row counts too, and the heading on row 1 must not have a row at all.
  ASSERT_EQ(layout.fields.size(), 3u);
  EXPECT_EQ(layout.ForRow(1), nullptr);
  const RecordField* mode = layout.ForRow(2);
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->name, "Mode");
  EXPECT_EQ(mode->byte, 20);
  EXPECT_EQ(mode->bit, 4);
  EXPECT_EQ(mode->bits, 2);
  EXPECT_FALSE(mode->isSigned);
  EXPECT_FALSE(layout.ForRow(3)->InRecord());
  // The sign comes from the definition's Low before the place is read, so an unplaced row has it
  // as well.
  EXPECT_TRUE(layout.ForRow(3)->isSigned);
  EXPECT_EQ(layout.ForRow(4)->bits, 12);
}

TEST(RecordLayoutFile, ABadFileNamesItsLine) {
  struct Case {
    const char* name;
    std::string text;
    std::string error;  // what follows the path
  };
  // Each text is meant to reach one kind of failure: in the header, in a table row, or in the file
  // as a whole. The last has no line to name, so its text follows the path with a colon.
  const std::vector<Case> cases = {
      {"no header", "2\tMode\t20\t4\t2\t\r\n", " line 1 column Nr.: the header must read \"Nr.\", not '2'"},
      // Offset's word is bytes 20 and 21: its bit 8 is bit 0 of byte 20.
      {"a clash on line 3", kHeader + "2\tMode\t20\t0\t2\t\r\n3\tOffset\t20\t1\t8\t\r\n4\tNumber\t\t\t\t\r\n",
       " line 3 column Byte: bit 0 of byte 20 is in the field of row 1 already"},
      {"a row missing", kHeader + "2\tMode\t20\t0\t2\t\r\n4\tNumber\t\t\t\t\r\n",
       ": Data2.dat row 3 (Offset) has no row"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    test::WriteBytes(dir / "Record.dat", c.text);
    try {
      LoadRecordLayout(dir / "Record.dat", SmallDefinitions());
      // Without this a load that throws nothing would pass, as the comparison of the text runs
      // only in the handler.
      ADD_FAILURE() << "loaded";
    } catch (const FileError& e) {
      EXPECT_EQ(e.what(), (dir / "Record.dat").string() + c.error);
    }
  }
}

}  // namespace
}  // namespace vexmora
