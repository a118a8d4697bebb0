#pragma once
// One address check on a thread of its own, over a mailbox that the page's thread serves.
// The check works on copies of the tables, so the window may go on while it runs.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AddressCheck.h"
#include "CheckMailbox.h"
#include "RecordLayout.h"
#include "Table.h"

namespace vexmora {

class CheckRun {
 public:
  // `posted` and `ended` are called on the check's thread: when a message waits in the
  // mailbox, and once the check is over.
  CheckRun(Table Datagrid, RecordLayout layout, std::vector<int> rows, AddressCheckOptions options,
           std::function<void()> posted, std::function<void()> ended);
  // Closes the mailbox and waits for the thread.
  ~CheckRun();
  CheckRun(const CheckRun&) = delete;
  CheckRun& operator=(const CheckRun&) = delete;

  CheckMailbox& Mailbox() { return mailbox_; }
  // The rows not yet tested are left, and the sound is still put back.
  void Stop() { stop_ = true; }
  // The rows that have their answer so far, of how many.
  size_t Decided() const { return decided_; }
  size_t Rows() const { return rows_; }

  // Whether the check is over; then the result, or why there is none.
  bool Ended() const { return ended_; }
  const std::optional<AddressCheckResult>& Result() const { return result_; }
  const std::string& Failure() const { return failure_; }
  const Table& Datagrid() const { return Datagrid_; }
  const RecordLayout& Layout() const { return layout_; }

 private:
  const Table Datagrid_;
  const RecordLayout layout_;
  CheckMailbox mailbox_;
  std::atomic<bool> stop_{false};
  std::atomic<size_t> decided_{0}, rows_{0};
  std::atomic<bool> ended_{false};
  std::optional<AddressCheckResult> result_;
  std::string failure_;
  std::thread thread_;  // last: it starts once the rest is there
};

}  // namespace vexmora
