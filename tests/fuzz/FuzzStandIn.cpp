// The stand-in instrument over whatever a peer sends it, each message the bytes up to and with
// the next F7; the first byte sets its channel and faults. Each message gets one answer at most,
// a well-formed one; a message it refuses changes nothing it holds; the dump it sends is its edit
// buffer; and a value held beside the record stays inside its row's range.
#include <cstdint>
#include <cstdlib>

#include "FuzzMessages.h"
#include "IntegerText.h"
#include "ParameterTables.h"
#include "ProgramPaths.h"
#include "StandIn.h"
#include "StandInSetup.h"
#include "SysExBytes.h"

namespace {

using namespace vexmora;

bool WellFormed(const std::vector<uint8_t>& m) {
  if (m.size() < 2 || m.front() != kSysExStart || m.back() != kSysExEnd) return false;
  for (size_t i = 1; i + 1 < m.size(); ++i)
    if (m[i] >= 0x80) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const StandInSetup setup = LoadStandInSetup(ResolveDataPath(VEXMORA_DATA_DIR, "Data"), {}, {});
  // The value rows, each with its range and whether the record holds it.
  struct ValueRow {
    int row;
    int32_t low, high;
    bool inRecord;
  };
  static const std::vector<ValueRow> valueRows = [] {
    std::vector<ValueRow> rows;
    for (int r = 1; r <= ParameterCount(setup.Datagrid); ++r)
      if (IsOptionRow(setup.Datagrid, r) || IsScalarRow(setup.Datagrid, r))
        rows.push_back({r, ReadIntegerCell(setup.Datagrid, DefCol::Low, r),
                        ReadIntegerCell(setup.Datagrid, DefCol::High, r), setup.layout.ForRow(r)->InRecord()});
    return rows;
  }();
  if (size == 0) return 0;
  StandInOptions options;
  options.channel = (data[0] & 0x03) + 1;
  if (data[0] & 0x10) options.faults.dropEvery = 3;
  if (data[0] & 0x20) options.faults.goneAfter = 5;
  if (data[0] & 0x40) options.faults.dumpBytes = 100;
  StandIn standIn(setup, options);
  const std::vector<uint8_t> completed = BuildAnswer(InstrumentAnswer::Completed, options.channel);
  size_t start = 1;
  while (start < size) {
    const std::span<const uint8_t> next = fuzz::NextMessage(data, size, start);
    const uint8_t* message = next.data();
    const size_t length = next.size();
    const ProgramRecord before = standIn.EditBuffer();
    std::vector<std::optional<int32_t>> values;
    for (const ValueRow& v : valueRows) values.push_back(standIn.Value(v.row));
    const Reaction reaction = standIn.Receive(message, length);
    if (reaction.send.size() > 1) std::abort();
    for (const std::string& line : reaction.log)
      if (line.size() > 400) std::abort();
    for (const Outgoing& out : reaction.send) {
      if (!WellFormed(out.bytes)) std::abort();
      if (IsProgramDumpHeader(out.bytes.data(), out.bytes.size(), options.channel) && options.faults.dumpBytes == 0 &&
          ParseProgramDump(out.bytes.data(), out.bytes.size(), options.channel) != standIn.EditBuffer())
        std::abort();
    }
    bool changed = standIn.EditBuffer() != before;
    for (size_t i = 0; i < valueRows.size(); ++i) {
      const ValueRow& v = valueRows[i];
      const std::optional<int32_t> now = standIn.Value(v.row);
      if (!now) std::abort();
      changed |= now != values[i];
      if (!v.inRecord && (*now < v.low || *now > v.high)) std::abort();
    }
    // Only a message it takes changes it, and one it takes is answered Data Load Completed.
    if (changed && (reaction.send.size() != 1 || reaction.send[0].bytes != completed)) std::abort();
    if (reaction.goneAway) break;
  }
  return 0;
}
