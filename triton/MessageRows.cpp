#include "MessageRows.h"

#include "IntegerText.h"
#include "ParameterTables.h"
#include "SysExBytes.h"

namespace vexmora {

namespace {

// An address cell as the sender reads it; nothing for a cell no message could carry.
std::optional<uint32_t> AddressWord(const std::string& cell) {
  int32_t word = 0;
  if (cell.empty() || !TryReadInteger("$" + cell, word)) return std::nullopt;
  // Only the low 16 bits reach the message.
  return static_cast<uint32_t>(word) & 0xFFFF;
}

}  // namespace

std::vector<int> RowsOfMessage(const Table& Datagrid, const std::vector<uint8_t>& message) {
  if (message.size() < 3) return {};
  const std::optional<int> channel = ChannelOfFormatByte(message[2]);
  const std::optional<ReceivedParamChange> change =
      channel ? ParseParamChange(message.data(), message.size(), *channel) : std::nullopt;
  if (!change) return {};
  std::vector<int> rows;
  for (int r = 1; r < Datagrid.RowCount(); ++r)
    if (!IsGroupRow(Datagrid, r) && AddressWord(Datagrid.Cell(DefCol::Address1, r)) == change->a &&
        AddressWord(Datagrid.Cell(DefCol::Address2, r)) == change->b)
      rows.push_back(r);
  return rows;
}

}  // namespace vexmora
