/*
 * Turns messages from the instrument into editor data. A program dump is parsed and handed on to
 * SoundFromRecord as a whole sound, and a parameter change is matched by address to one row of the
 * definition table. Messages that are no parameter change for this channel give an empty result,
 * while a dump that cannot be read or a value out of range throws with a text for the user.
 */
#include "InstrumentSound.h"

#include "IntegerText.h"
#include "ParameterTables.h"
#include "SoundFile.h"
#include "SysExBytes.h"
#include "ValueCodes.h"

namespace vexmora {

namespace {

// Why a message that starts as a dump is none that can be read.
std::string DumpProblem(const uint8_t* bytes, size_t length, int channel) {
  // The order of the tests matters: the length is settled before the last byte and byte 5 are
  // read, and the final text is what remains when no earlier test applies.
  if (!IsProgramDumpHeader(bytes, length, channel))
    return "The message is no program dump of the instrument on channel " + std::to_string(channel) + ".";
  const std::string got = "The instrument's program dump has " + std::to_string(length) + " bytes";
  if (length != kProgramDumpLength) return got + ", not " + std::to_string(kProgramDumpLength) + ".";
  if (bytes[length - 1] != kSysExEnd) return got + " but does not end with F7.";
  if (bytes[5] != kPcmProgram) return "The instrument's program dump is not of a PCM program.";
  return "The instrument's program dump carries a status byte inside.";
}

bool AddressIs(const Table& Datagrid, int r, const ReceivedParamChange& change) {
  try {
    // Both cells are cut to 16 bits before comparing, so a cell read as -1 matches FFFFh.
    return (static_cast<uint32_t>(ReadHexCell(Datagrid.Cell(DefCol::Address1, r))) & 0xFFFF) == change.a &&
           (static_cast<uint32_t>(ReadHexCell(Datagrid.Cell(DefCol::Address2, r))) & 0xFFFF) == change.b;
  } catch (const ConversionError&) {
    return false;  // a row without an address is sent nothing and so is never answered either
  }
}

}  // namespace

RecordSound SoundFromDump(const uint8_t* bytes, size_t length, ProgramModel& model, const std::string& category,
                          const std::vector<std::string>& fallback) {
  const std::optional<ProgramRecord> record = ParseProgramDump(bytes, length, model.Channel);
  if (!record) throw ProgramDumpError(DumpProblem(bytes, length, model.Channel));
  return SoundFromRecord(*record, model, LayoutOf(model), category, fallback);
}

std::optional<RowValue> ValueOfParamChange(const uint8_t* bytes, size_t length, const ProgramModel& model) {
  const std::optional<ReceivedParamChange> change = ParseParamChange(bytes, length, model.Channel);
  if (!change) return std::nullopt;
  const Table& Datagrid = model.Datagrid;
  // Rows count from 1 up to and including ParameterCount, and the first match wins. The type is
  // tested before the address, so the address cells of other rows are not read.
  for (int r = 1; r <= ParameterCount(Datagrid); ++r) {
    const bool option = IsOptionRow(Datagrid, r);
    if ((!option && !IsScalarRow(Datagrid, r)) || !AddressIs(Datagrid, r, *change)) continue;
    const int32_t value = DecodeValue(change->hi, change->lo, option);
    const int32_t low = ReadIntegerCell(Datagrid, DefCol::Low, r), high = ReadIntegerCell(Datagrid, DefCol::High, r);
    // Both limits are allowed values. A value outside them ends the search with an error; later
    // rows with the same address are not tried.
    if (value < low || value > high)
      throw ReceivedValueError("The instrument set " + Datagrid.Cell(DefCol::Name, r) + " (row " + std::to_string(r) +
                               ") to " + IntegerText(value) + ", outside " + IntegerText(low) + "..." +
                               IntegerText(high) + ".");
    return RowValue{r, value};
  }
  return std::nullopt;
}

std::optional<int> ShowParamChange(const uint8_t* bytes, size_t length, ProgramModel& model) {
  // An out-of-range value throws here, before the table is touched.
  const std::optional<RowValue> received = ValueOfParamChange(bytes, length, model);
  if (!received) return std::nullopt;
  ShowRowValue(model, received->row, IntegerText(received->value));
  return received->row;
}

}  // namespace vexmora
