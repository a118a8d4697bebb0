// The shipped data folder, loaded through the program's own loaders, against every rule the
// program relies on.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "CategoryBoxes.h"
#include "CategoryNumbering.h"
#include "EnvelopeRows.h"
#include "Errors.h"
#include "FileIo.h"
#include "GroupNavigation.h"
#include "GroupOutline.h"
#include "IntegerText.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "ProgramModel.h"
#include "ProgramPaths.h"
#include "RecordLayout.h"
#include "StartupFiles.h"
#include "TableFile.h"

namespace vexmora {
namespace {

// The references alias tables inside `model`, which is declared first so that it is constructed
// before they bind. A copy of this struct would still refer to the tables of the original, so pass
// it by reference. Row 0 of `Datagrid` is the header and parameters occupy rows 1 to `N()`, which
// is why the loops below start at 1 and include `N()`.
struct Shipped {
  ProgramModel model{DiscardingOutput()};
  const Table &Datagrid = model.Datagrid, &OptGrid = model.OptGrid, &InputGrid = model.InputGrid,
              &RndGrid = model.RndGrid;
  std::vector<std::string> sound;

  // The init sound is kept as raw lines so a test can check its framing as well as its values.
  // Each line is a view and `text` ends with the constructor, so the lines are copied into owned
  // strings.
  Shipped() {
    LoadProgramTables(model, ResolveDataPath(VEXMORA_DATA_DIR, "Data"));
    std::string text = ReadWholeFile(ResolveDataPath(VEXMORA_DATA_DIR, "Data\\init.vxf"));
    for (std::string_view line : SplitTextLines(text)) sound.emplace_back(line);
  }
  int N() const { return ParameterCount(Datagrid); }
  const std::string& Cell(int col, int r) const { return Datagrid.Cell(col, r); }
  bool IsValueRow(int r) const { return !IsGroupRow(Datagrid, r); }
};

// The data is loaded on the first call and then shared by the tests, so it is handed out as const.
// A test that has to change a table works on its own copy.
const Shipped& Data() {
  static const Shipped shipped;
  return shipped;
}

TEST(ShippedData, DefinitionRowsAreNumberedAndTyped) {
  const Shipped& d = Data();
  const char* header[] = {"Nr.", "Name", "Type", "High", "Low", "1", "2", "3", "Add1", "Add2", "Add3"};
  for (int c = 0; c < DefCol::Count; ++c) EXPECT_EQ(d.Cell(c, 0), header[c]);
  EXPECT_EQ(d.Datagrid.ColCount(), DefCol::Count);
  // This assertion ends the test on a truncated table, which the loop below might otherwise pass
  // after only a few rows.
  ASSERT_GT(d.N(), 469);
  for (int r = 1; r <= d.N(); ++r) {
    SCOPED_TRACE("Data2.dat row " + std::to_string(r) + " " + d.Cell(DefCol::Name, r));
    // The printed number must equal the row index, because tests and tables here address a
    // parameter by its row alone.
    EXPECT_EQ(d.Cell(DefCol::Nr, r), std::to_string(r));
    // A group row holds no value, so its type and lower limit must be blank, and the checks on
    // limits are skipped for it.
    if (!d.IsValueRow(r)) {
      EXPECT_EQ(d.Cell(DefCol::Type, r), "");
      EXPECT_EQ(d.Cell(DefCol::Low, r), "");
      continue;
    }
    EXPECT_TRUE(IsOptionRow(d.Datagrid, r) || IsScalarRow(d.Datagrid, r));
    EXPECT_FALSE(d.Cell(DefCol::Name, r).empty());
    EXPECT_LE(ReadInteger(d.Cell(DefCol::Low, r)), ReadInteger(d.Cell(DefCol::High, r)));
  }
}

TEST(ShippedData, AddressesAreSevenBitWordsAndUnique) {
  const Shipped& d = Data();
  std::map<std::pair<int, int>, int> seen;
  for (int r = 1; r <= d.N(); ++r) {
    if (!d.IsValueRow(r)) continue;
    SCOPED_TRACE("Data2.dat row " + std::to_string(r));
    const std::string& a = d.Cell(DefCol::Address1, r);
    const std::string& b = d.Cell(DefCol::Address2, r);
    // Four hex digits keep each word within two bytes, so the shift and the mask below see the
    // whole word. For example 017F splits into 01 and 7F and passes, while 0180 fails on its low
    // byte.
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), 4u);
    int id = ReadHexCell(a), sub = ReadHexCell(b);
    // Every byte of a System Exclusive message body must be below 80h.
    for (int word : {id, sub}) {
      EXPECT_LE(word >> 8, 0x7F);
      EXPECT_LE(word & 0xFF, 0x7F);
    }
    // `emplace` leaves an existing entry alone, so on a clash `it` still names the earlier row for
    // the message.
    auto [it, fresh] = seen.emplace(std::make_pair(id, sub), r);
    EXPECT_TRUE(fresh) << "same address as row " << it->second;
  }
}

TEST(ShippedData, OptionRowsHaveANameForEveryValue) {
  const Shipped& d = Data();
  for (int r = 1; r <= d.N(); ++r) {
    if (!IsOptionRow(d.Datagrid, r)) continue;
    SCOPED_TRACE("Data2.dat row " + std::to_string(r) + " " + d.Cell(DefCol::Name, r));
    // On an option row Add1 is the column of `OptGrid` that holds its list of names.
    int k = ReadInteger(d.Cell(DefCol::Add1, r));
    ASSERT_GE(k, 0);
    ASSERT_LT(k, d.OptGrid.ColCount());
    std::vector<std::string> names = OptionList(d.OptGrid, k);
    int low = ReadInteger(d.Cell(DefCol::Low, r)), high = ReadInteger(d.Cell(DefCol::High, r));
    EXPECT_GE(low, 0);
    // A value is used directly as an index into the names, so the highest value must be below the
    // list's size: a High of 12 needs at least 13 names. This has to stop the test, since the loop
    // would otherwise read past the end.
    ASSERT_LT(high, static_cast<int>(names.size()));
    for (int v = low; v <= high; ++v) EXPECT_FALSE(names[v].empty()) << "value " << v;
  }
  // The lists the editor shows for notes and pan.
  EXPECT_EQ(OptionList(d.OptGrid, 0).size(), 2u);
}

TEST(ShippedData, EnvelopeRowsFeedTheirGraphs) {
  const Shipped& d = Data();
  // Collects the rows the envelopes use, so the last loop can test the opposite direction: a row
  // that names a graph must also belong to one.
  std::set<int> graphRows;
  for (const EnvelopeRows& b : Envelopes()) {
    // On a scalar row Add1 is the graph number, not a list as on option rows. Levels and times
    // share the upper limit 99, but the lower limit of a level depends on its envelope while a
    // time starts at 0.
    auto check = [&](int r, int low) {
      SCOPED_TRACE("Data2.dat row " + std::to_string(r));
      graphRows.insert(r);
      EXPECT_TRUE(IsScalarRow(d.Datagrid, r));
      EXPECT_EQ(d.Cell(DefCol::Add1, r), std::to_string(b.graph));
      EXPECT_EQ(d.Cell(DefCol::Low, r), std::to_string(low));
      EXPECT_EQ(d.Cell(DefCol::High, r), "99");
    };
    for (int r : b.levels) check(r, b.levelLow);
    for (int r : b.times) check(r, 0);
    // The row a graph skips holds another parameter of the same category.
    EXPECT_TRUE(d.IsValueRow(b.unread));
    EXPECT_EQ(d.Cell(DefCol::Add3, b.unread), d.Cell(DefCol::Add3, b.levels.front()));
  }
  for (int r = 1; r <= d.N(); ++r) {
    // Option rows are left out because their Add1 selects a list of names.
    if (IsScalarRow(d.Datagrid, r) && !d.Cell(DefCol::Add1, r).empty()) {
      EXPECT_TRUE(graphRows.count(r)) << "row " << r << " names a graph it does not feed";
    }
  }
}

TEST(ShippedData, CategoryTagsFollowTheHeadingsAndTheNumbering) {
  const Shipped& d = Data();
  Table numbered = d.Datagrid;
  // The tags are blanked before renumbering. Otherwise a row the numbering passes over would keep
  // its shipped tag and compare equal to itself.
  for (int r = 1; r <= d.N(); ++r) numbered.SetCell(DefCol::Add3, r, "");
  NumberCategories(d.Datagrid, numbered);
  std::string heading;
  for (int r = 1; r <= d.N(); ++r) {
    SCOPED_TRACE("Data2.dat row " + std::to_string(r) + " " + d.Cell(DefCol::Name, r));
    const std::string& tag = d.Cell(DefCol::Add3, r);
    EXPECT_EQ(tag, numbered.Cell(DefCol::Add3, r));
    // Where several coloured rows follow each other, the name of the last one stands as the
    // heading for the rows below.
    if (d.Cell(DefCol::Add2, r) == kCategoryHeadingColour) heading = d.Cell(DefCol::Name, r);
    if (!d.IsValueRow(r)) {
      EXPECT_EQ(tag, "");
      continue;
    }
    int n = ReadInteger(tag);
    // Tags count from 1 and the boxes from 0, so tag 1 is looked up at index 0. Both limits must
    // hold before that lookup.
    ASSERT_GE(n, 1);
    ASSERT_LE(n, kCategoryCount);
    EXPECT_EQ(heading, kCategoryBoxes[n - 1].caption) << "a value row sits under the heading of its category";
  }
}

// Every node of both trees leads to a row of the grid it scrolls: the one group row whose name
// matches it but for spaces ("Filter1EG" of the edit page's tree reads "Filter1 EG" there).
TEST(ShippedData, EveryTreeNodeLeadsToItsOneGroupRow) {
  const Shipped& d = Data();
  std::map<std::string, std::vector<int>> rowsByName;
  // Value rows are entered too, so a parameter that shares a group's name makes the node ambiguous
  // and fails the size check below.
  for (int r = 1; r <= d.N(); ++r) rowsByName[GroupKey(d.Cell(DefCol::Name, r))].push_back(r);
  const struct {
    const std::vector<OutlineNode>& outline;
    const Table& grid;
    int col;
  } trees[] = {{EditTreeOutline(), d.InputGrid, EditCol::Function}, {RandomTreeOutline(), d.RndGrid, RndCol::Function}};
  for (const auto& tree : trees) {
    EXPECT_EQ(tree.outline.size(), 90u);
    for (const OutlineNode& node : tree.outline) {
      if (IsOutlineSeparator(node.text)) continue;
      SCOPED_TRACE(node.text);
      // An unknown name gets an empty list from `operator[]`, so it fails the assertion with size
      // 0.
      const std::vector<int>& rows = rowsByName[GroupKey(node.text)];
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_TRUE(IsGroupRow(d.Datagrid, rows.front()));
      // The search runs on the grid the tree scrolls, yet must give the row number found in
      // `Datagrid`, so both grids have to keep the same row order.
      EXPECT_EQ(FindGroupRow(tree.grid, tree.col, node.text), rows.front());
    }
  }
}

TEST(ShippedData, TheFullRandomListHasOneEntryPerRow) {
  const Shipped& d = Data();
  const char* header[] = {"Number", "Function", "Values", "High", "Low", "Inp", "Off/F"};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(d.RndGrid.Cell(c, 0), header[c]);
  // The two extra rows are the header at 0 and a blank row at `N()` + 1, which the last loop
  // checks.
  ASSERT_EQ(d.RndGrid.RowCount(), d.N() + 2);
  EXPECT_EQ(d.RndGrid.ColCount(), 7);
  for (int r = 1; r <= d.N(); ++r) {
    SCOPED_TRACE("All.rnd row " + std::to_string(r));
    EXPECT_EQ(d.RndGrid.Cell(0, r), std::to_string(r));
    EXPECT_EQ(d.RndGrid.Cell(1, r), d.InputGrid.Cell(EditCol::Function, r));
    EXPECT_EQ(d.RndGrid.Cell(2, r), d.InputGrid.Cell(EditCol::Values, r));
  }
  for (int c = 0; c < 7; ++c) EXPECT_EQ(d.RndGrid.Cell(c, d.N() + 1), "");
}

TEST(ShippedData, TheInitSoundHasOneValueInRangePerValueRow) {
  const Shipped& d = Data();
  int valueRows = 0;
  for (int r = 1; r <= d.N(); ++r) valueRows += CarriesValue(d.InputGrid, r);
  // The three extra lines are the marker in front, then "Keyboard" and one more line at the end.
  // The exact count also keeps the indexing below within the list.
  ASSERT_EQ(static_cast<int>(d.sound.size()), valueRows + 3);
  EXPECT_EQ(d.sound.front(), "***VexmoraFile***");
  size_t line = 1;
  for (int r = 1; r <= d.N(); ++r) {
    // The file has no line for a row without a value, so `line` advances only on value rows and
    // falls behind the row number. After the loop it stands on the line after the last value.
    if (!CarriesValue(d.InputGrid, r)) continue;
    SCOPED_TRACE("init.vxf line " + std::to_string(line) + ", Data2.dat row " + std::to_string(r));
    int v = ReadInteger(d.sound[line++]);
    EXPECT_GE(v, ReadInteger(d.Cell(DefCol::Low, r)));
    EXPECT_LE(v, ReadInteger(d.Cell(DefCol::High, r)));
  }
  EXPECT_EQ(d.sound[line], "Keyboard");
  EXPECT_LE(d.sound[line + 1].size(), 30u);
}

TEST(ShippedData, TheRecordLayoutIsCleanAndFollowsTheAddresses) {
  const Shipped& d = Data();
  const std::filesystem::path file = ResolveDataPath(VEXMORA_DATA_DIR, "Data\\Record.dat");
  Table LayoutGrid(LayoutCol::Count, 1);
  LoadHeadedTable(LayoutGrid, file, kRecordLayoutHeader);
  // Problems are reported without stopping, so one run lists them all.
  for (const LayoutProblem& p : CheckRecordLayout(LayoutGrid, d.Datagrid))
    ADD_FAILURE() << "Record.dat row " << p.row << " column " << p.column << ": " << p.message;
  const RecordLayout layout = LoadRecordLayout(file, d.Datagrid);
  // The provisional scheme: the Parameter ID is the byte offset in two 7-bit bytes, the SUB ID
  // the start bit; IDs from 1000 on have no place in the record.
  for (const RecordField& field : layout.fields) {
    SCOPED_TRACE("Data2.dat row " + std::to_string(field.row) + " " + field.name);
    const int id = ReadHexCell(d.Cell(DefCol::Address1, field.row));
    if (id >= 0x1000) {
      EXPECT_FALSE(field.InRecord());
      continue;
    }
    // A field with an ID below 1000h may lack a place only if its lower limit is under -128, the
    // least a signed byte can hold.
    if (!field.InRecord()) {
      // The pitch intensities: -1200...1200 in the one byte the record has for each.
      EXPECT_LT(ReadInteger(d.Cell(DefCol::Low, field.row)), -128);
      continue;
    }
    // The high byte counts in steps of 128 because the low byte ends at 7Fh: ID 0105 gives 1 * 128
    // + 5 = byte 133.
    EXPECT_EQ(field.byte, (id >> 8) * 128 + (id & 0xFF));
    EXPECT_EQ(field.bit, ReadHexCell(d.Cell(DefCol::Address2, field.row)));
  }
}

// Stored sounds hold the 21 named functions' values, so the control changes follow them.
TEST(ShippedData, TheKnobAssignsNameTheirFunctionsThenEveryControlChange) {
  const Shipped& d = Data();
  for (int r = 62; r <= 65; ++r) {
    SCOPED_TRACE("Data2.dat row " + std::to_string(r));
    EXPECT_EQ(d.Cell(DefCol::Name, r), "Knob " + std::to_string(r - 61) + "-B Assign");
    EXPECT_EQ(d.Cell(DefCol::Add1, r), "18");
    // 116 is the last index of the 117 names: 0 to 20 are the named functions and 21 to 116 are
    // control changes 0 to 95.
    EXPECT_EQ(d.Cell(DefCol::High, r), "116");
  }
  const std::vector<std::string> names = OptionList(d.OptGrid, 18);
  ASSERT_EQ(names.size(), 117u);
  EXPECT_EQ(names[0], "Off");
  EXPECT_EQ(names[20], "Send2: CC#91");
  // Numbers below 10 are padded to two digits, so control change 7 is "CC#07" at index 28.
  for (int cc = 0; cc <= 95; ++cc) EXPECT_EQ(names[21 + cc], (cc < 10 ? "CC#0" : "CC#") + std::to_string(cc));
}

// Every row kept its number: the sends' old places on the amp pages are blank rows now, and
// the routing page comes after the last LFO page.
TEST(ShippedData, TheRoutingPageHoldsEachOscillatorsBusSelectAndSends) {
  const Shipped& d = Data();
  // The blank rows must still count as group rows, so they carry no value and the rows after them
  // keep their numbers.
  for (int r : {370, 371, 432, 433}) {
    EXPECT_TRUE(IsGroupRow(d.Datagrid, r)) << r;
    EXPECT_EQ(d.Cell(DefCol::Name, r), "") << r;
  }
  EXPECT_EQ(d.Cell(DefCol::Name, 563), "Edit - Routing");
  const std::vector<std::string> bus = {"L/R", "IFX1", "IFX2", "IFX3", "IFX4", "IFX5", "1",
                                        "2",   "3",    "4",    "1/2",  "3/4",  "Off"};
  EXPECT_EQ(OptionList(d.OptGrid, 19), bus);
  // `first` is the bus row, with its heading just above and the two sends just below. For OSC2
  // that is 569, 570, 571 and 572, so the second send is the last row of the table.
  for (const auto& [first, osc] : {std::pair{565, "OSC1"}, std::pair{570, "OSC2"}}) {
    SCOPED_TRACE(osc);
    EXPECT_EQ(d.Cell(DefCol::Name, first - 1), std::string(osc) + " Routing");
    EXPECT_EQ(d.Cell(DefCol::Name, first), "BUS (IFX/Indiv.) Select");
    EXPECT_EQ(d.Cell(DefCol::Add1, first), "19");
    EXPECT_EQ(d.Cell(DefCol::High, first), "12");
    EXPECT_EQ(d.Cell(DefCol::Name, first + 1), "Send1 (MFX1)");
    EXPECT_EQ(d.Cell(DefCol::Name, first + 2), "Send2 (MFX2)");
    for (int r : {first + 1, first + 2}) EXPECT_EQ(d.Cell(DefCol::High, r), "127");
  }
  EXPECT_EQ(d.N(), 572);
}

// Rows 5 and 6 form one coloured run, so row 5 still gets 1 and the count reaches 2 only at row 6.
// Row 7, marked "c" in Add1, gets no tag but does not disturb the count, and row 8 is 2 again. The
// first entry of `want` stands for the header row and is not compared.
TEST(CategoryNumbering, EachColouredRunCountsOnceAtItsEnd) {
  Table Datagrid(DefCol::Count, 9);
  for (int r = 1; r <= 8; ++r) Datagrid.SetCell(DefCol::Type, r, "scl");
  for (int r : {1, 5, 6}) Datagrid.SetCell(DefCol::Add2, r, kCategoryHeadingColour);
  Datagrid.SetCell(DefCol::Add1, 7, "c");
  Table SyxGrid(DefCol::Count, 9);
  NumberCategories(Datagrid, SyxGrid);
  const char* want[] = {"", "1", "1", "1", "1", "1", "2", "", "2"};
  for (int r = 1; r <= 8; ++r) EXPECT_EQ(SyxGrid.Cell(DefCol::Add3, r), want[r]) << r;
}

}  // namespace
}  // namespace vexmora
