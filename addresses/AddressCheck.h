#pragma once
// Checks the definition table's addresses against the instrument: each value row's parameter
// change is sent with a test value and a program dump shows which field took it. Many rows share
// one dump, since a dump costs a cable about 0.2 s; the instrument's sound is put back at the end.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Errors.h"
#include "ProgramDump.h"
#include "RecordLayout.h"
#include "SysExBytes.h"
#include "Table.h"

namespace vexmora {

// How long the check waits for the answer to a message: an instrument that answers does so
// within milliseconds. After kQuietAfter messages in a row without one it waits only briefly,
// so that an instrument fallen silent ends the check at its next dump, not after every row.
inline constexpr std::chrono::milliseconds kAnswerWait{500};
inline constexpr std::chrono::milliseconds kQuietAnswerWait{20};
inline constexpr int kQuietAfter = 3;

// What the check talks through: the ports in the window, the stand-in in tests.
class CheckLink {
 public:
  virtual ~CheckLink() = default;
  // Sends one message and waits up to `wait` for the instrument's answer to it (None when none came).
  virtual InstrumentAnswer Send(const std::vector<uint8_t>& message, std::chrono::milliseconds wait) = 0;
  // Asks for the current program and waits for it; nothing when no whole dump came.
  virtual std::optional<ProgramRecord> Dump() = 0;
};

enum class AddressStatus {
  Confirmed,   // the row's own field took the test value
  MovedOther,  // another row's field took it instead
  NoEffect,    // answered, but no field of the record changed
  Refused,     // Data Load Error (or Data Format Error)
  Completed,   // a row outside the record: answered with Data Load Completed, which is all a dump can say
  NoAnswer,    // a row outside the record that the instrument did not answer
  Unsendable,  // the address or value cannot be put into a parameter change
  Untestable,  // the row's range and field leave no value other than the one it holds
};

struct RowCheck {
  int row = 0;
  AddressStatus status = AddressStatus::NoEffect;
  int32_t testValue = 0;
  std::vector<int> movedTo;  // MovedOther: the rows whose fields changed instead
  std::string detail;
};

struct AddressCheckOptions {
  int channel = kFirstChannel;
  // The values of rows outside the record, which a dump does not carry: they are sent as they
  // are, so the check leaves them alone, and sent again at the end.
  std::map<int, int32_t> heldValues;
  // Set from another thread to stop: the rows not yet decided are left unchecked, and the
  // sound is still put back.
  const std::atomic<bool>* stop = nullptr;
  // After each dump: how many of the rows have their answer.
  std::function<void(size_t decided, size_t rows)> progress;
};

struct AddressCheckResult {
  std::vector<RowCheck> rows;  // the value rows asked for, in their order
  size_t dumps = 0;
  size_t bytesSent = 0, bytesReceived = 0;
  // The record read at the end equals the one read at the start.
  bool restored = false;
  bool stopped = false;
};

// The sound could not be read during the check; the record read at its start, if one was, has
// been sent back.
class AddressCheckError : public Error {
 public:
  using Error::Error;
};

// The "opt" and "scl" rows of the definition table.
std::vector<int> ValueRows(const Table& Datagrid);
// The value rows whose field the layout places in the record: those a dump shows.
std::vector<int> RowsInRecord(const Table& Datagrid, const RecordLayout& layout);

// Checks the addresses of `rows` (rows that carry no value are left out). Throws an
// AddressCheckError when the instrument sends no dump.
AddressCheckResult CheckAddresses(const Table& Datagrid, const RecordLayout& layout, CheckLink& link,
                                  const std::vector<int>& rows, const AddressCheckOptions& options = {});

// "312 of 367 confirmed": over the value rows checked.
std::string CheckSummary(const AddressCheckResult& result);
// "moved another field (row 12 Filter Cutoff)" and its kin, for the row's line of a report.
std::string StatusText(const Table& Datagrid, const RowCheck& check);

}  // namespace vexmora
