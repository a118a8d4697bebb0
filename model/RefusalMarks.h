#pragma once
// The parameters the instrument refused in this connection, as the pages mark and name them:
// a refusal marks the rows its message addresses, a later change to them that the instrument
// takes clears them, and a connection's end or start clears all.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "SysExBytes.h"
#include "Table.h"

namespace vexmora {

class RefusalMarks {
 public:
  // The tool tip of a marked row.
  static constexpr const char* kTip =
      "The instrument refused this parameter: its address may be wrong. Check or learn it on the MIDI page.";
  // How many rows the status line names, the newest first.
  static constexpr size_t kNamed = 6;

  // A refusal (Data Load Error or Data Format Error) of `message`, or a change to an address it
  // refused before that it has now taken (Completed). Returns the rows of the message: their
  // marks may have changed.
  std::vector<int> Take(const Table& Datagrid, InstrumentAnswer answer, const std::vector<uint8_t>& message);
  // Returns the rows that were marked.
  std::vector<int> Clear();

  // The marked rows with their answers, the newest refusal first.
  const std::vector<std::pair<int, InstrumentAnswer>>& Marked() const { return marked_; }
  bool IsMarked(int row) const;
  // Whether anything was refused since the marks were last cleared, marked still or not.
  bool AnyRefused() const { return anyRefused_; }
  // "Refused: 40 Cutoff, 12 Hold (format error)", each row's number and
  // name; empty while nothing is marked and every refused message had a row.
  std::string StatusText(const Table& Datagrid) const;

 private:
  std::vector<std::pair<int, InstrumentAnswer>> marked_;
  size_t withoutRow_ = 0;  // refused messages that address no row of the table
  bool anyRefused_ = false;
};

}  // namespace vexmora
