#pragma once
// The record layout: which bits of the 540-byte program record hold each parameter, read
// from Record.dat beside the definition table. Like the addresses, the shipped layout is
// provisional (see the README): it follows the same scheme.

#include <array>
#include <compare>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ProgramDump.h"
#include "Table.h"

namespace vexmora {

// Columns of Record.dat: a definition row by its number and name, and its field.
struct LayoutCol {
  enum : int { Nr, Name, Byte, Bit, Bits, Count };
};
inline constexpr std::array<const char*, LayoutCol::Count> kRecordLayoutHeader = {"Nr.", "Name", "Byte", "Bit", "Bits"};
inline constexpr int kMaxFieldBits = 16;

// The field of definition row `row`: `bits` bits from bit `bit` (counted from the least
// significant bit) of the big-endian word of ceil((bit + bits) / 8) bytes that starts at
// `byte`; two's complement when the row's Low is below 0. A row whose place is unknown has
// no byte: its value lives beside the record, and a dump does not carry it.
struct RecordField {
  int row = 0;
  std::string name;
  int byte = -1;
  int bit = 0;
  int bits = 0;
  bool isSigned = false;
  bool InRecord() const { return byte >= 0; }
};

struct RecordLayout {
  std::vector<RecordField> fields;
  // The field of a definition row, or nothing for a row the layout does not name.
  const RecordField* ForRow(int row) const;
};

// What is wrong with one row of Record.dat, or with the whole file (row -1).
struct LayoutProblem {
  int row = -1;
  std::string column;
  std::string message;
};

// Checks Record.dat's table against the definition table: every row names a value row of it
// by number and name, every value row has exactly one row, a field lies in bytes 16 to 539
// (the program name holds the first 16), Bit is 0 to 7 and Bits 1 to 16, no two fields share
// a bit, and the field holds the row's Low..High.
std::vector<LayoutProblem> CheckRecordLayout(const Table& LayoutGrid, const Table& Datagrid);

// Reads Record.dat against the definition table. A file that is not text or lacks the
// header, and the first problem CheckRecordLayout finds, throw a DataFileError with the file
// and the line (a FileError naming the file for a value row without a line).
RecordLayout LoadRecordLayout(const std::filesystem::path& file, const Table& Datagrid);

// One bit of the record: bit `bit` (0 the least significant) of byte `byte`.
struct RecordBit {
  int byte = 0;
  int bit = 0;
  friend auto operator<=>(const RecordBit&, const RecordBit&) = default;
};
// The bits a field holds, from its least significant on; none for a field outside the record.
std::vector<RecordBit> FieldBits(const RecordField& field);
// Whether the field lies whole in the record (and has 1 to 16 bits).
bool FitsRecord(const RecordField& field);

// The values a field can hold.
int32_t FieldLow(const RecordField& field);
int32_t FieldHigh(const RecordField& field);

// A field's value; 0 for a field outside the record.
int32_t ReadField(const ProgramRecord& record, const RecordField& field);
// Writes the low bits of `value` into the field and leaves every other bit of the record
// alone; a field outside the record writes nothing.
void WriteField(ProgramRecord& record, const RecordField& field, int32_t value);

}  // namespace vexmora
