// What is known of each row's address, kept beside the user's tables by the row's name.
#include <gtest/gtest.h>

#include <set>

#include "Errors.h"
#include "FileIo.h"
#include "ParameterTables.h"
#include "RowStatus.h"
#include "RowStatusTip.h"
#include "StartupFiles.h"
#include "TempDir.h"

namespace vexmora {
namespace {

// Lists the rows that carry an address status: options and scalars. Group rows and unknown types
// are left out. Rows count from 1 because row 0 is the header, and ParameterCount is itself the
// last row.
std::vector<int> ValueRows(const Table& Datagrid) {
  std::vector<int> rows;
  for (int r = 1; r <= ParameterCount(Datagrid); ++r)
    if (IsOptionRow(Datagrid, r) || IsScalarRow(Datagrid, r)) rows.push_back(r);
  return rows;
}

// A data folder of its own with the shipped definition table.
struct Folder {
  // The order of the members matters: folder is built from dir and data from folder, and members
  // are initialised in the order they are declared.
  test::TempDir dir;
  std::filesystem::path folder = dir / "Data";
  DataFiles data = DataFilesIn(folder);
  Table Datagrid = NewDefinitionTable();
  Folder() {
    std::filesystem::create_directories(folder);
    // The tests write status files beside the table, so they work on a copy and leave the shipped
    // data folder alone.
    std::filesystem::copy_file(std::filesystem::path(VEXMORA_DATA_DIR) / "Data" / "Data2.dat", folder / "Data2.dat");
    LoadDefinitionTable(Datagrid, folder / "Data2.dat");
  }
};

TEST(RowStatus, AFolderWithoutTheFileGuessesEveryRowAndMarksAreKeptByName) {
  Folder f;
  // No status file exists yet; that reads as an empty list and is not an error.
  RowStatuses statuses = ReadRowStatuses(f.data);
  const size_t rows = ValueRows(f.Datagrid).size();
  EXPECT_EQ(RowStatusSummary(f.Datagrid, statuses), "0 confirmed, 0 learnt, " + std::to_string(rows) + " guessed");

  const std::vector<int> values = ValueRows(f.Datagrid);
  // Three rows become learnt, then one of them is confirmed and one goes back to a guess. That
  // leaves 1 confirmed, 1 learnt and all but two guessed, so a later mark replaces the earlier
  // one.
  MarkRows(statuses, f.Datagrid, {values[0], values[1], values[2]}, RowStatusKind::Learnt, "2026-12-20 101500");
  MarkRows(statuses, f.Datagrid, {values[1]}, RowStatusKind::Confirmed, "2026-12-21 090000");
  MarkRows(statuses, f.Datagrid, {values[2]}, RowStatusKind::Guessed, "");
  WriteRowStatuses(f.data, statuses);

  const RowStatuses read = ReadRowStatuses(f.data);
  EXPECT_EQ(read, statuses);
  EXPECT_EQ(StatusOfRow(read, f.Datagrid, values[1]),
            (RowStatus{RowStatusKind::Confirmed, "2026-12-21 090000"}));
  // A row marked as guessed reads back just like one that was never marked.
  EXPECT_EQ(StatusOfRow(read, f.Datagrid, values[2]), RowStatus{});
  EXPECT_EQ(RowStatusSummary(f.Datagrid, read), "1 confirmed, 1 learnt, " + std::to_string(rows - 2) + " guessed");
}

TEST(RowStatus, RowsOfOneNameUnderOtherHeadingsAreToldApart) {
  Folder f;
  // The same parameter of each oscillator goes by one name.
  std::vector<int> namesakes;
  const std::vector<int> values = ValueRows(f.Datagrid);
  for (int r : values)
    if (f.Datagrid.Cell(DefCol::Name, r) == "High Level") namesakes.push_back(r);
  // Must be an ASSERT: the lines below index the first two entries.
  ASSERT_GE(namesakes.size(), 2u);
  RowStatuses statuses;
  MarkRows(statuses, f.Datagrid, {namesakes[0]}, RowStatusKind::Confirmed, "2026-12-21 090000");
  // Marking one row must not leak to its namesake, which a key made of the bare name would cause.
  EXPECT_EQ(StatusOfRow(statuses, f.Datagrid, namesakes[0]).kind, RowStatusKind::Confirmed);
  EXPECT_EQ(StatusOfRow(statuses, f.Datagrid, namesakes[1]).kind, RowStatusKind::Guessed);
  EXPECT_EQ(RowStatusSummary(f.Datagrid, statuses),
            "1 confirmed, 0 learnt, " + std::to_string(values.size() - 1) + " guessed");
  // Every value row has a key of its own.
  std::set<std::string> keys;
  // A set drops duplicates, so equal sizes prove that no two rows share a key.
  for (int r : values) keys.insert(RowKey(f.Datagrid, r));
  EXPECT_EQ(keys.size(), values.size());
}

TEST(RowStatus, AFileThatIsNoStatusListIsRefusedNamingItsLine) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"Nr.\tName\t\r\n", "line 1"},
      {"Row\tStatus\tSince\t\r\nOSC1 Level\tknown\t\t\r\n", "line 2"},
      {"Row\tStatus\tSince\t\r\n\tlearnt\t\t\r\n", "line 2"},
      {"Row\tStatus\tSince\t\r\nA\tlearnt\t\t\r\nA\tconfirmed\t\t\r\n", "line 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Folder f;
    WriteFileReplacing(f.folder / kRowStatusFile, c.text);
    try {
      ReadRowStatuses(f.data);
      // ADD_FAILURE records the failure and goes on, where FAIL would leave the test and skip the
      // remaining cases.
      ADD_FAILURE() << "read";
    } catch (const DataFileError& e) {
      EXPECT_NE(std::string(e.what()).find(kRowStatusFile), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(RowStatus, AListThatDoesNotReadIsSetAsideSoThatTheNextWriteMakesANewOne) {
  Folder f;
  WriteFileReplacing(f.folder / kRowStatusFile, "Nr.\tName\t\r\n");
  // The name ending in .bad is already taken, so the refused list must move to .bad2 and the older
  // one must stay as it was.
  WriteFileReplacing(f.folder / (std::string(kRowStatusFile) + ".bad"), "an older one");
  try {
    ReadRowStatusesSettingAside(f.data);
    ADD_FAILURE() << "read";
  } catch (const RowStatusFileError& e) {
    const std::string bad2 = (f.folder / kRowStatusFile).string() + ".bad2";
    EXPECT_NE(std::string(e.what()).find(std::string(kRowStatusFile) + " line 1"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("It was set aside as " + bad2 + "; every address counts as a guess"),
              std::string::npos)
        << e.what();
  }
  // The refused file is moved, not copied: its old name is free and its text is found unchanged
  // under .bad2.
  EXPECT_FALSE(std::filesystem::exists(f.folder / kRowStatusFile));
  EXPECT_EQ(ReadWholeFile(f.folder / (std::string(kRowStatusFile) + ".bad")), "an older one");
  EXPECT_EQ(ReadWholeFile(f.folder / (std::string(kRowStatusFile) + ".bad2")), "Nr.\tName\t\r\n");
  // With the file out of the way, a second read succeeds and gives an empty list.
  EXPECT_EQ(ReadRowStatusesSettingAside(f.data), RowStatuses{});
}

TEST(RowStatus, AValueRowsTipSaysItsAddressAndHowFarItIsToBeTrusted) {
  Folder f;
  RowStatuses statuses;
  // Rows 3 and 4 (Oscillator Mode 014C 0000, Drum Kit 1000 0000) and 5 (Voice Assign 014C 0002).
  MarkRows(statuses, f.Datagrid, {3}, RowStatusKind::Confirmed, "2026-12-22 141200");
  // The time is stored as hours, minutes and seconds without separators, and the tip leaves out
  // the seconds: 090509 is shown as 09:05.
  MarkRows(statuses, f.Datagrid, {4}, RowStatusKind::Learnt, "2026-12-20 090509");
  // Rows and addresses are those of the shipped Data2.dat, so a change to that table has to be
  // followed here. Rows 0 and 1 carry no value and give an empty tip.
  const struct {
    int row;
    const char* tip;
  } cases[] = {
      {3, "Address 014C 0000: confirmed by a check on 2026-12-22 14:12"},
      {4, "Address 1000 0000: learnt on 2026-12-20 09:05"},
      {5, "Address 014C 0002: a guess as shipped (provisional)"},
      {1, ""},  // a group row carries no value
      {0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RowAddressTip(f.Datagrid, c.row, statuses), c.tip) << c.row;
  // A text that does not have the stored form is shown as it stands.
  EXPECT_EQ(SinceShown("yesterday"), "yesterday");
}

}  // namespace
}  // namespace vexmora
