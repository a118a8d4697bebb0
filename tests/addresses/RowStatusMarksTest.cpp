// How each row's status follows the check and Apply: confirmed by a check, learnt when applied,
// and a guess again when a check finds a confirmed row wrong.
#include <gtest/gtest.h>

#include "ListTables.h"
#include "ParameterTables.h"
#include "RowStatusMarks.h"
#include "StartupFiles.h"

namespace vexmora {
namespace {

// Value rows of the shipped table: 3 Oscillator Mode, 4 Drum Kit, 5 Voice Assign, 8 Hold,
// 9 Scale Type, 10 Scale Key, 21 High Level, 26 Low Level.
struct Shipped {
  Table Datagrid = NewDefinitionTable();
  // Loads the shipped definitions themselves, so the row numbers used in the tests depend on the
  // order of rows in that file.
  Shipped() { LoadDefinitionTable(Datagrid, std::filesystem::path(VEXMORA_DATA_DIR) / "Data" / "Data2.dat"); }
  const std::string& Name(int row) const { return Datagrid.Cell(DefCol::Name, row); }
  RowStatus Of(const RowStatuses& statuses, int row) const { return StatusOfRow(statuses, Datagrid, row); }
};

// Two different stamps, so that a row's `since` tells whether the call under test wrote it or left
// the earlier mark alone.
constexpr const char* kBefore = "2026-12-01 080000";
constexpr const char* kNow = "2026-12-22 141200";

// Gives each row a status at kBefore, runs one check result over all of them at kNow, and compares
// the status of each row afterwards.
TEST(RowStatusMarks, ACheckConfirmsWhatItFoundAtItsPlaceAndDemotesOnlyConfirmedRowsFoundWrong) {
  Shipped s;
  const struct {
    int row;
    RowStatusKind before;
    AddressStatus found;
    RowStatusKind after;
  } cases[] = {
      {3, RowStatusKind::Guessed, AddressStatus::Confirmed, RowStatusKind::Confirmed},
      {4, RowStatusKind::Learnt, AddressStatus::Confirmed, RowStatusKind::Confirmed},
      {5, RowStatusKind::Confirmed, AddressStatus::MovedOther, RowStatusKind::Guessed},
      {8, RowStatusKind::Confirmed, AddressStatus::NoEffect, RowStatusKind::Guessed},
      {9, RowStatusKind::Confirmed, AddressStatus::Refused, RowStatusKind::Guessed},
      {10, RowStatusKind::Learnt, AddressStatus::MovedOther, RowStatusKind::Learnt},
      {21, RowStatusKind::Confirmed, AddressStatus::Untestable, RowStatusKind::Confirmed},  // stopped before it
      {26, RowStatusKind::Guessed, AddressStatus::NoEffect, RowStatusKind::Guessed},
  };
  RowStatuses statuses;
  AddressCheckResult result;
  for (const auto& c : cases) {
    MarkRows(statuses, s.Datagrid, {c.row}, c.before, kBefore);
    // Only a MovedOther finding carries a list of rows, here row 26; the other findings pass an
    // empty one.
    result.rows.push_back(RowCheck{c.row, c.found, 0, c.found == AddressStatus::MovedOther ? std::vector<int>{26} : std::vector<int>{}, ""});
  }
  const std::vector<int> demoted = MarkCheckedRows(statuses, s.Datagrid, result, kNow);
  // Only the rows that went from confirmed to guessed are returned. Row 10 was found wrong too but
  // was merely learnt, and row 21 was never tested, so neither is listed.
  EXPECT_EQ(demoted, (std::vector<int>{5, 8, 9}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const RowStatus status = s.Of(statuses, c.row);
    EXPECT_EQ(status.kind, c.after);
    if (c.found == AddressStatus::Confirmed) EXPECT_EQ(status.since, kNow);
    // Applies to rows 10 and 21, which the check leaves alone and which must keep their old stamp.
    // Row 26 stays a guess, and its stamp is not compared.
    if (c.after == c.before && c.found != AddressStatus::Confirmed && c.after != RowStatusKind::Guessed)
      EXPECT_EQ(status.since, kBefore);
  }
  // The text begins with "; " because it is meant to follow other text. Number and verbs change
  // between one row and several, and no rows give an empty text.
  EXPECT_EQ(DemotedText(s.Datagrid, demoted),
            "; 3 confirmed before are wrong now and count as guesses again: 5 " + s.Name(5) + ", 8 " + s.Name(8) +
                ", 9 " + s.Name(9));
  EXPECT_EQ(DemotedText(s.Datagrid, {8}), "; 1 confirmed before is wrong now and counts as a guess again: 8 " + s.Name(8));
  EXPECT_EQ(DemotedText(s.Datagrid, {}), "");
}

TEST(RowStatusMarks, ApplyMakesTheChangedRowsLearntAndWhatACheckFoundAtItsPlaceConfirmed) {
  Shipped s;
  Table SyxGrid = NewCaptureTable();
  // Appends after the rows a new capture table already has, so a row's place differs from its Nr.;
  // the match has to go by the Nr. and Name cells, not by position.
  const auto row = [&](int nr, const std::string& name, const std::string& check) {
    SyxGrid.AppendRow();
    const int c = SyxGrid.LastRow();
    SyxGrid.SetCell(DefCol::Nr, c, std::to_string(nr));
    SyxGrid.SetCell(DefCol::Name, c, name);
    SyxGrid.SetCell(CaptureCol::Check, c, check);
  };
  row(3, s.Name(3), "confirmed");
  row(4, s.Name(4), "moved another field (row 5 " + s.Name(5) + ")");  // applied with the address found by hand
  row(8, s.Name(8), "learnt");
  row(9, s.Name(9), "learnt");      // confirmed already at the address learnt: stays confirmed
  row(10, s.Name(21), "confirmed");  // Nr. and Name disagree: not the row
  row(21, s.Name(21), "");
  CaptureApplied applied;
  // Filled by hand instead of by ApplyCapture. Row 21 is in both lists, and row 26 is only in
  // `placed` and has no capture row, so its mark can come from that list alone.
  applied.rows = {4, 21};
  applied.placed = {21, 26};
  RowStatuses statuses;
  MarkRows(statuses, s.Datagrid, {9}, RowStatusKind::Confirmed, kBefore);
  // Row 3 starts as learnt, so its "confirmed" finding has to raise it and renew the stamp.
  MarkRows(statuses, s.Datagrid, {3}, RowStatusKind::Learnt, kBefore);

  EXPECT_TRUE(MarkAppliedRows(statuses, s.Datagrid, SyxGrid, applied, kNow));
  const RowStatus confirmedNow{RowStatusKind::Confirmed, kNow}, learntNow{RowStatusKind::Learnt, kNow};
  EXPECT_EQ(s.Of(statuses, 3), confirmedNow);
  EXPECT_EQ(s.Of(statuses, 4), learntNow);
  EXPECT_EQ(s.Of(statuses, 8), learntNow);
  // A "learnt" finding does not lower a confirmed row, and the earlier stamp stays as well.
  EXPECT_EQ(s.Of(statuses, 9), (RowStatus{RowStatusKind::Confirmed, kBefore}));
  // Row 10 was never marked, and the capture row with its number carries the name of row 21, so it
  // still reads as the default status.
  EXPECT_EQ(s.Of(statuses, 10), RowStatus{});
  EXPECT_EQ(s.Of(statuses, 21), learntNow);
  EXPECT_EQ(s.Of(statuses, 26), learntNow);

  // A capture table without findings that changes nothing marks nothing.
  RowStatuses untouched = statuses;
  // The return value tells whether any status changed: true above, false here, where the statuses
  // must also compare equal to the copy's source.
  EXPECT_FALSE(MarkAppliedRows(untouched, s.Datagrid, NewCaptureTable(), CaptureApplied{}, kNow));
  EXPECT_EQ(untouched, statuses);
}

}  // namespace
}  // namespace vexmora
