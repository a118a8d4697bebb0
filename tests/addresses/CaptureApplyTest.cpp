// Apply of a capture table that names one row more than once, as two captures of the same
// parameter leave it: the last capture row is taken, the row counts once, and a row that ends
// as it was read counts not at all and writes nothing.
#include <gtest/gtest.h>

#include "CaptureApply.h"
#include "DataCopy.h"
#include "FileIo.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "RecordLayout.h"
#include "StartupFiles.h"

namespace vexmora {
namespace {

constexpr int kRow = 11;  // a value row the record holds

struct CaptureRow {
  const char* address2;  // nullptr: the row's own
  int bitsMore = 0;      // the row's field made this much wider
};

TEST(CaptureApply, ARowNamedTwiceTakesItsLastCaptureRowAndCountsOnce) {
  struct Case {
    const char* what;
    std::vector<CaptureRow> capture;
    std::vector<int> rows, placed;
    const char* address2;  // what Data2.dat holds afterwards; nullptr: its own
  };
  const Case cases[] = {
      {"two new addresses", {{"7F7F"}, {"7F3F"}}, {kRow}, {}, "7F3F"},
      {"a new address, then its own", {{"7F7F"}, {nullptr}}, {}, {}, nullptr},
      {"a wider place, then its own", {{nullptr, 1}, {nullptr, 0}}, {}, {}, nullptr},
      {"a wider place twice", {{nullptr, 1}, {nullptr, 1}}, {}, {kRow}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::DataCopy copy;
    Table Datagrid = NewDefinitionTable();
    LoadDefinitionTable(Datagrid, copy.data / "Data2.dat");
    // The row's field one bit narrower than shipped, so that the shipped width is a place that fits.
    copy.EditLayout([](Table& LayoutGrid) {
      for (int l = 1; l <= LayoutGrid.LastRow(); ++l)
        if (LayoutGrid.Cell(LayoutCol::Nr, l) == std::to_string(kRow))
          LayoutGrid.SetCell(LayoutCol::Bits, l, std::to_string(std::stoi(LayoutGrid.Cell(LayoutCol::Bits, l)) - 1));
    });
    const RecordField field = *LoadRecordLayout(copy.data / "Record.dat", Datagrid).ForRow(kRow);
    ASSERT_TRUE(field.InRecord());
    const std::string definitions = ReadWholeFile(copy.data / "Data2.dat");
    const std::string layout = ReadWholeFile(copy.data / "Record.dat");
    Table SyxGrid = NewCaptureTable();
    for (const CaptureRow& row : c.capture) {
      const int s = SyxGrid.RowCount();
      SyxGrid.SetRowCount(s + 1);
      for (int col = 0; col < DefCol::Count; ++col) SyxGrid.SetCell(col, s, Datagrid.Cell(col, kRow));
      if (row.address2) SyxGrid.SetCell(DefCol::Address2, s, row.address2);
      SyxGrid.SetCell(CaptureCol::Byte, s, std::to_string(field.byte));
      SyxGrid.SetCell(CaptureCol::Bit, s, std::to_string(field.bit));
      SyxGrid.SetCell(CaptureCol::Bits, s, std::to_string(field.bits + row.bitsMore));
    }

    const CaptureApplied applied = ApplyCapture(DataFilesIn(copy.data), SyxGrid, "stamp");
    EXPECT_TRUE(applied.problems.empty());
    EXPECT_EQ(applied.rows, c.rows);
    EXPECT_EQ(applied.placed, c.placed);
    Table after = NewDefinitionTable();
    LoadDefinitionTable(after, copy.data / "Data2.dat");
    EXPECT_EQ(after.Cell(DefCol::Address2, kRow), c.address2 ? c.address2 : Datagrid.Cell(DefCol::Address2, kRow));
    if (c.rows.empty()) {
      EXPECT_EQ(ReadWholeFile(copy.data / "Data2.dat"), definitions);
    }
    if (c.placed.empty()) {
      EXPECT_EQ(ReadWholeFile(copy.data / "Record.dat"), layout);
    }
  }
}

}  // namespace
}  // namespace vexmora
