// The address check against an in-process stand-in whose address table differs from the
// definition table: it names exactly the rows that differ, shares dumps between rows and
// leaves the stand-in's sound as it found it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "AddressCheck.h"
#include "AddressEdits.h"
#include "DataCopy.h"
#include "StandInCheckLink.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;

fs::path ShippedData() { return fs::path(VEXMORA_DATA_DIR) / "Data"; }

// The values of the rows a dump does not carry, as the editor would know them.
std::map<int, int32_t> HeldValues(const StandInSetup& setup, const StandIn& standIn) {
  std::map<int, int32_t> held;
  for (int row : ValueRows(setup.Datagrid))
    if (!setup.layout.ForRow(row)->InRecord()) held[row] = *standIn.Value(row);
  return held;
}

std::map<int, int32_t> AllValues(const StandInSetup& setup, const StandIn& standIn) {
  std::map<int, int32_t> values;
  for (int row : ValueRows(setup.Datagrid)) values[row] = *standIn.Value(row);
  return values;
}

struct Checked {
  AddressCheckResult result;
  size_t dumpsTaken = 0;
  bool recordKept = false;
  std::map<int, int32_t> before, after;  // every value row's value
  std::map<int, int32_t> outside;        // the rows outside the record
};

Checked CheckAgainst(const std::optional<fs::path>& addresses) {
  const StandInSetup setup = LoadStandInSetup(ShippedData(), addresses, std::nullopt);
  StandIn standIn(setup, {});
  standIn.FrontPanel("program 7");  // a made-up sound, so that the values are not all near 0
  const ProgramRecord record = standIn.EditBuffer();
  test::StandInCheckLink link(standIn);
  Checked checked;
  checked.before = AllValues(setup, standIn);
  checked.outside = HeldValues(setup, standIn);
  AddressCheckOptions options;
  options.heldValues = checked.outside;
  checked.result = CheckAddresses(setup.Datagrid, setup.layout, link, ValueRows(setup.Datagrid), options);
  checked.dumpsTaken = link.dumps;
  checked.after = AllValues(setup, standIn);
  checked.recordKept = standIn.EditBuffer() == record;
  return checked;
}

TEST(AddressCheck, TheShippedAddressesAreAllConfirmedInTheRecord) {
  const Checked checked = CheckAgainst(std::nullopt);
  const AddressCheckResult& result = checked.result;
  for (const RowCheck& check : result.rows)
    EXPECT_EQ(check.status, checked.outside.count(check.row) ? AddressStatus::Completed : AddressStatus::Confirmed)
        << "row " << check.row;
  EXPECT_EQ(CheckSummary(result), "229 of 367 confirmed");
  EXPECT_TRUE(result.restored);
  EXPECT_TRUE(checked.recordKept);
  EXPECT_EQ(checked.after, checked.before);
}

TEST(AddressCheck, NamesTheRowsWhoseAddressesDifferAndPutsTheSoundBack) {
  test::DataCopy copy;
  Table table = NewDefinitionTable();
  LoadTableFile(table, copy.data / "Data2.dat");
  auto swap = [&](int a, int b) { test::SwapAddresses(table, a, b); };
  auto readdress = [&](int row, const std::string& one, const std::string& two) {
    test::Readdress(table, row, one, two);
  };
  swap(21, 26);                   // High and Low Level, 0..127
  swap(5, 6);                     // one-bit switches
  readdress(29, "7F7F", "7F7F");  // no parameter there
  // Scale Random's address reaches Drum Kit, which the record does not hold; Drum Kit's reaches nothing.
  readdress(4, table.Cell(DefCol::Address1, 11).c_str(), table.Cell(DefCol::Address2, 11).c_str());
  readdress(11, "7E7E", "7E7E");
  SaveTableFile(table, copy.dir / "addresses.dat");

  const Checked checked = CheckAgainst(copy.dir / "addresses.dat");
  const AddressCheckResult& result = checked.result;
  struct Expected {
    AddressStatus status;
    std::vector<int> movedTo;
  };
  const std::map<int, Expected> differing = {
      {21, {AddressStatus::MovedOther, {26}}}, {26, {AddressStatus::MovedOther, {21}}},
      {5, {AddressStatus::MovedOther, {6}}},   {6, {AddressStatus::MovedOther, {5}}},
      {29, {AddressStatus::Refused, {}}},      {11, {AddressStatus::NoEffect, {}}},
      {4, {AddressStatus::Refused, {}}},
  };
  Table Datagrid = NewDefinitionTable();
  LoadTableFile(Datagrid, ShippedData() / "Data2.dat");
  int confirmed = 0;
  for (const RowCheck& check : result.rows) {
    SCOPED_TRACE("row " + std::to_string(check.row) + ": " + StatusText(Datagrid, check) + " " + check.detail);
    if (const auto it = differing.find(check.row); it != differing.end()) {
      EXPECT_EQ(check.status, it->second.status);
      EXPECT_EQ(check.movedTo, it->second.movedTo);
    } else {
      const bool inRecord = !checked.outside.count(check.row);
      EXPECT_EQ(check.status, inRecord ? AddressStatus::Confirmed : AddressStatus::Completed);
      confirmed += inRecord;
    }
  }
  EXPECT_EQ(confirmed, 229 - 6);
  EXPECT_EQ(CheckSummary(result), "223 of 367 confirmed");
  const auto high = std::find_if(result.rows.begin(), result.rows.end(), [](const RowCheck& c) { return c.row == 21; });
  EXPECT_EQ(StatusText(Datagrid, *high), "moved another field (row 26 Low Level)");

  EXPECT_TRUE(result.restored);
  EXPECT_TRUE(checked.recordKept);
  // Drum Kit took Scale Random's test value, and its own address reaches nothing to put it back.
  std::map<int, int32_t> after = checked.after;
  after[4] = checked.before.at(4);
  EXPECT_EQ(after, checked.before);
  // Rows share dumps: a few batches and a look at each row that left no trace.
  EXPECT_EQ(checked.dumpsTaken, result.dumps);
  EXPECT_LT(result.dumps, result.rows.size() / 10);
}

}  // namespace
}  // namespace vexmora

namespace vexmora {
namespace {

// The stand-in's link whose dumps stop coming after the first `dumps`; counts what is sent.
class DumpsStop : public CheckLink {
 public:
  DumpsStop(StandIn& standIn, size_t dumps) : link_(standIn), left_(dumps) {}
  InstrumentAnswer Send(const std::vector<uint8_t>& message, std::chrono::milliseconds wait) override {
    ++sent;
    lastSent = message;
    return link_.Send(message, wait);
  }
  std::optional<ProgramRecord> Dump() override {
    if (left_ == 0) return std::nullopt;
    --left_;
    return link_.Dump();
  }
  size_t sent = 0;
  std::vector<uint8_t> lastSent;

 private:
  test::StandInCheckLink link_;
  size_t left_;
};

// What the error says happened: nothing sent when the first dump never came, the sound read
// at the start sent back when a later one did not.
TEST(AddressCheck, ADumpThatNeverComesSaysWhatWasDone) {
  const StandInSetup setup = LoadStandInSetup(ShippedData(), std::nullopt, std::nullopt);
  struct Case {
    size_t dumps;
    std::string error;
    bool sentBack;
  };
  const Case cases[] = {
      {0, "The instrument sent no program dump when the address check asked for its sound; nothing was sent to it.",
       false},
      {2, "The instrument sent no program dump during the address check; its sound was sent back.", true},
  };
  for (const Case& c : cases) {
    StandIn standIn(setup, {});
    const std::vector<uint8_t> original = BuildProgramDump(standIn.EditBuffer(), kFirstChannel);
    DumpsStop link(standIn, c.dumps);
    try {
      CheckAddresses(setup.Datagrid, setup.layout, link, ValueRows(setup.Datagrid));
      ADD_FAILURE() << "no error after " << c.dumps << " dumps";
    } catch (const AddressCheckError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
    EXPECT_EQ(link.sent > 0, c.sentBack) << c.dumps;
    if (c.sentBack) {
      EXPECT_EQ(link.lastSent, original);
    }
  }
}

}  // namespace
}  // namespace vexmora
