// A program record as the definition table's values and back, through the shipped layout.
#include <gtest/gtest.h>

#include <random>

#include "ParameterTables.h"
#include "RecordValues.h"
#include "StartupFiles.h"

namespace vexmora {
namespace {

struct Shipped {
  Table Datagrid = NewDefinitionTable();
  RecordLayout layout;
  // The definitions have to be loaded first, because the layout is checked against them as it is
  // read.
  Shipped() {
    LoadDefinitionTable(Datagrid, std::string(VEXMORA_DATA_DIR) + "/Data/Data2.dat");
    layout = LoadRecordLayout(std::string(VEXMORA_DATA_DIR) + "/Data/Record.dat", Datagrid);
  }
  int N() const { return ParameterCount(Datagrid); }
};

// The generator comes by reference, so each call carries its sequence on and gives another record.
ProgramRecord RandomRecord(std::mt19937& random) {
  ProgramRecord record;
  for (uint8_t& byte : record) byte = static_cast<uint8_t>(random());
  return record;
}

TEST(RecordValues, AnyRecordDecodedAndEncodedAgainIsTheSameBytes) {
  const Shipped s;
  // A fixed seed gives the same records on every run, so a failing index can be reproduced.
  std::mt19937 random(16);
  for (int i = 0; i < 200; ++i) {
    const ProgramRecord record = RandomRecord(random);
    const RowValues values = DecodeRecord(record, s.layout, s.N());
    // Starting from a copy keeps the bits that no field covers; the comparison then shows that
    // encoding changed none of the placed ones.
    ProgramRecord again = record;
    EncodeRecord(values, s.layout, again);
    ASSERT_EQ(again, record) << i;
    // Into another record, the placed fields carry the same values.
    ProgramRecord other = RandomRecord(random);
    // Here the bytes underneath differ, so the values can match only if encoding really wrote
    // every placed field.
    EncodeRecord(values, s.layout, other);
    ASSERT_EQ(DecodeRecord(other, s.layout, s.N()), values) << i;
  }
}

TEST(RecordValues, ARowTheLayoutDoesNotPlaceHasNoValueAndIsNotWritten) {
  const Shipped s;
  std::mt19937 random(3);
  const ProgramRecord record = RandomRecord(random);
  const RowValues values = DecodeRecord(record, s.layout, s.N());
  // Values are indexed by definition row number, which starts at 1, hence one entry more than
  // there are rows.
  ASSERT_EQ(values.size(), static_cast<size_t>(s.N()) + 1);
  int placed = 0, unplaced = 0;
  for (int r = 1; r <= s.N(); ++r) {
    const RecordField* field = s.layout.ForRow(r);
    // A row is without a place in two ways: the layout does not name it, or names it with no byte.
    const bool inRecord = field && field->InRecord();
    EXPECT_EQ(values[r].has_value(), inRecord) << r;
    (inRecord ? placed : unplaced) += (IsOptionRow(s.Datagrid, r) || IsScalarRow(s.Datagrid, r)) ? 1 : 0;
  }
  // Headings add to neither count. The two numbers are tied to the shipped Data2.dat and
  // Record.dat and must change when a value row is added or a field gets or loses its place.
  EXPECT_EQ(placed, 229);
  EXPECT_EQ(unplaced, 138);  // 128 with addresses from 1000 on, and ten pitch intensities
  // Values for unplaced rows change nothing.
  RowValues onlyUnplaced(values.size());
  // Only value rows that decoding left empty get a 1, so a single changed byte below would mean
  // that an unplaced row was written.
  for (int r = 1; r <= s.N(); ++r)
    if (!values[r] && (IsOptionRow(s.Datagrid, r) || IsScalarRow(s.Datagrid, r))) onlyUnplaced[r] = 1;
  ProgramRecord same = record;
  EncodeRecord(onlyUnplaced, s.layout, same);
  EXPECT_EQ(same, record);
}

}  // namespace
}  // namespace vexmora
