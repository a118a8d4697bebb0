// The address check on its own thread, served as the page serves it: whatever the check
// posts is taken on this thread and handed to an in-process stand-in, whose answers go back
// through the mailbox. Its result goes into the capture table.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "CheckRun.h"
#include "CheckTable.h"
#include "LearnTable.h"
#include "ListTables.h"
#include "StandIn.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;

fs::path ShippedData() { return fs::path(VEXMORA_DATA_DIR) / "Data"; }

std::vector<int> RowsInRecord(const StandInSetup& setup) { return vexmora::RowsInRecord(setup.Datagrid, setup.layout); }

// Serves the run's mailbox until it ends; `afterDumps` > 0 stops it once that many dumps were sent.
void Serve(CheckRun& run, StandIn& standIn, const std::atomic<bool>& ended, size_t afterDumps = 0) {
  size_t dumps = 0;
  while (!ended) {
    std::optional<std::vector<uint8_t>> message = run.Mailbox().TakeOutgoing();
    if (!message) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      continue;
    }
    if (IsProgramDumpRequest(message->data(), message->size(), kFirstChannel) && ++dumps == afterDumps) run.Stop();
    for (const Outgoing& out : standIn.Receive(message->data(), message->size()).send)
      run.Mailbox().Heard(out.bytes.data(), out.bytes.size());
  }
}

struct Served {
  const StandInSetup setup = LoadStandInSetup(ShippedData(), std::nullopt, std::nullopt);
  StandIn standIn{setup, {}};
  std::atomic<bool> ended{false};
  std::unique_ptr<CheckRun> run;

  explicit Served(size_t stopAfterDumps = 0) {
    standIn.FrontPanel("program 7");
    const ProgramRecord before = standIn.EditBuffer();
    AddressCheckOptions options;
    run = std::make_unique<CheckRun>(setup.Datagrid, setup.layout, RowsInRecord(setup), options, [] {},
                                     [this] { ended = true; });
    Serve(*run, standIn, ended, stopAfterDumps);
    kept = standIn.EditBuffer() == before;
  }
  bool kept = false;
};

TEST(CheckRun, ChecksOnItsOwnThreadAndFillsTheCaptureTable) {
  Served served;
  const CheckRun& run = *served.run;
  ASSERT_TRUE(run.Result()) << run.Failure();
  EXPECT_EQ(CheckSummary(*run.Result()), "229 of 229 confirmed");
  EXPECT_EQ(run.Decided(), run.Rows());
  EXPECT_TRUE(run.Result()->restored);
  EXPECT_TRUE(served.kept);

  Table SyxGrid = CaptureTableFromDefinitions(run.Datagrid(), RecordLayout{});
  ASSERT_TRUE(IsLearnTable(run.Datagrid(), SyxGrid));
  WriteCheckResult(SyxGrid, run.Datagrid(), run.Layout(), *run.Result());
  EXPECT_EQ(SyxGrid.Cell(CaptureCol::Check, 0), "Check");
  const int cutoffOfOsc1 = run.Result()->rows.front().row;
  EXPECT_EQ(SyxGrid.Cell(CaptureCol::Check, cutoffOfOsc1), "confirmed");
  EXPECT_EQ(SyxGrid.RowBackground(cutoffOfOsc1), kConfirmedRow);
  EXPECT_EQ(SyxGrid.Cell(CaptureCol::Byte, cutoffOfOsc1), std::to_string(run.Layout().ForRow(cutoffOfOsc1)->byte));
  EXPECT_EQ(SyxGrid.Cell(CaptureCol::Check, 4), "");  // Drum Kit lies outside the record: not checked
  EXPECT_FALSE(SyxGrid.RowBackground(4));
}

TEST(CheckRun, StoppedItLeavesTheRestUntestedAndPutsTheSoundBack) {
  Served served(2);
  const CheckRun& run = *served.run;
  ASSERT_TRUE(run.Result()) << run.Failure();
  EXPECT_TRUE(run.Result()->stopped);
  EXPECT_TRUE(run.Result()->restored);
  EXPECT_TRUE(served.kept);
  const size_t untested = std::count_if(run.Result()->rows.begin(), run.Result()->rows.end(), [](const RowCheck& c) {
    return c.status == AddressStatus::Untestable && c.detail == "the check was stopped";
  });
  EXPECT_GT(untested, 0u);
  EXPECT_LT(untested, run.Rows());
}

TEST(CheckRun, ClosingItEndsTheWaitsOfACheckNobodyServes) {
  const StandInSetup setup = LoadStandInSetup(ShippedData(), std::nullopt, std::nullopt);
  std::atomic<bool> ended{false};
  auto run = std::make_unique<CheckRun>(setup.Datagrid, setup.layout, RowsInRecord(setup), AddressCheckOptions{},
                                        [] {}, [&] { ended = true; });
  // Nobody serves the mailbox: destroying the run closes it, and the thread ends at once.
  run.reset();
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace vexmora
