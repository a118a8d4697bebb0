/*
 * Turns the table of Record.dat into fields, checks them against the definition table, and reads
 * and writes such fields in a program record. Loading and checking share one reader, which
 * collects problems in the order found; loading throws the first, checking returns them all. The
 * bit functions all treat a field as part of a big-endian word and go through the same bounds
 * test, so a field that does not fit reads as 0 and writes nothing.
 */
#include "RecordLayout.h"

#include <algorithm>
#include <map>
#include <optional>

#include "Errors.h"
#include "IntegerText.h"
#include "ParameterTables.h"
#include "StartupFiles.h"
#include "TextCodec.h"

namespace vexmora {

namespace {

// The bytes of the word a field lies in.
int WordBytes(const RecordField& field) { return (field.bit + field.bits + 7) / 8; }

std::string RangeText(int32_t low, int32_t high) { return std::to_string(low) + "..." + std::to_string(high); }

// Reads the table into fields, reporting every problem as it goes.
class LayoutReader {
 public:
  // Both tables are held by reference and must outlive the reader.
  LayoutReader(const Table& LayoutGrid, const Table& Datagrid) : LayoutGrid_(LayoutGrid), Datagrid_(Datagrid) {}

  // To be called once per reader, as the maps and problems fill up on the way. Table rows come
  // before the search for missing ones, so a problem that has a line is reported ahead of one that
  // has none.
  RecordLayout Read() {
    RecordLayout layout;
    for (int r = 1; r < LayoutGrid_.RowCount(); ++r)
      if (std::optional<RecordField> field = ReadRow(r)) layout.fields.push_back(*field);
    // A row counts as present once its number was accepted, even if its place turned out bad, so
    // one mistake is not reported twice.
    for (int d = 1; d <= ParameterCount(Datagrid_); ++d)
      if (IsValueRow(d) && !layoutRowOf_.count(d))
        problems_.push_back(
            {-1, "", "Data2.dat row " + std::to_string(d) + " (" + Datagrid_.Cell(DefCol::Name, d) + ") has no row"});
    return layout;
  }

  std::vector<LayoutProblem> problems_;

 private:
  bool IsValueRow(int d) const { return IsOptionRow(Datagrid_, d) || IsScalarRow(Datagrid_, d); }
  const std::string& Cell(int col, int r) const { return LayoutGrid_.Cell(col, r); }

  void Problem(int r, int col, const std::string& message) {
    problems_.push_back({r, kRecordLayoutHeader[static_cast<size_t>(col)], message});
  }

  bool Integer(int r, int col, int32_t& value) {
    if (TryReadInteger(Cell(col, r), value)) return true;
    Problem(r, col, QuotedText(Cell(col, r)) + " is not a valid integer value");
    return false;
  }

  std::optional<RecordField> ReadRow(int r) {
    int32_t d = 0;
    if (!Integer(r, LayoutCol::Nr, d)) return std::nullopt;
    if (d < 1 || d > ParameterCount(Datagrid_) || !IsValueRow(d)) {
      Problem(r, LayoutCol::Nr, "Data2.dat has no value row " + std::to_string(d));
      return std::nullopt;
    }
    // emplace keeps an earlier entry, so on a duplicate `seen` still points to the first row that
    // named this definition.
    const auto [seen, fresh] = layoutRowOf_.emplace(d, r);
    if (!fresh) {
      Problem(r, LayoutCol::Nr,
              "Data2.dat row " + std::to_string(d) + " has its row already, row " + std::to_string(seen->second));
      return std::nullopt;
    }
    RecordField field;
    field.row = d;
    field.name = Datagrid_.Cell(DefCol::Name, d);
    // A wrong name is reported but does not end the row, so its place is checked too.
    if (Cell(LayoutCol::Name, r) != field.name)
      Problem(r, LayoutCol::Name,
              "must be " + QuotedText(field.name, '"') + ", as on Data2.dat row " + std::to_string(d));
    int32_t low = 0, high = 0;
    const bool range =
        TryReadInteger(Datagrid_.Cell(DefCol::Low, d), low) && TryReadInteger(Datagrid_.Cell(DefCol::High, d), high);
    // If Low or High is not an integer, the field counts as unsigned and the range check below is
    // skipped.
    field.isSigned = range && low < 0;
    // A field without a place is still returned, with byte -1, so that the layout can tell a row
    // it names from one it does not.
    if (!ReadPlace(r, field)) return field;
    // For example, -99...99 does not fit 7 signed bits, which hold -64...63, but does fit 8, which
    // hold -128...127.
    if (range && (low < FieldLow(field) || high > FieldHigh(field)))
      Problem(r, LayoutCol::Bits,
              "Low...High of Data2.dat row " + std::to_string(d) + ", " + RangeText(low, high) + ", does not fit its " +
                  std::to_string(field.bits) + "-bit field (" + RangeText(FieldLow(field), FieldHigh(field)) + ")");
    ClaimBits(r, field);
    return field;
  }

  // Byte, Bit and Bits: all three empty for a row outside the record. Returns whether the
  // field lies in the record.
  bool ReadPlace(int r, RecordField& field) {
    const int cols[] = {LayoutCol::Byte, LayoutCol::Bit, LayoutCol::Bits};
    const auto empty = std::count_if(std::begin(cols), std::end(cols), [&](int c) { return Cell(c, r).empty(); });
    if (empty == 3) return false;
    if (empty > 0) {
      // The problem is put on the first empty column of the three.
      const int missing = *std::find_if(std::begin(cols), std::end(cols), [&](int c) { return Cell(c, r).empty(); });
      Problem(r, missing, "Byte, Bit and Bits are all given or all empty");
      return false;
    }
    int32_t byte = 0, bit = 0, bits = 0;
    // Each of the three is read, so that every fault in the row is reported.
    const bool byteRead = Integer(r, LayoutCol::Byte, byte);
    const bool bitRead = Integer(r, LayoutCol::Bit, bit);
    const bool bitsRead = Integer(r, LayoutCol::Bits, bits);
    if (!(byteRead && bitRead && bitsRead)) return false;
    bool fine = true;
    auto within = [&](int col, int32_t value, int32_t low, int32_t high, const std::string& why) {
      if (value >= low && value <= high) return;
      Problem(r, col, "must be from " + std::to_string(low) + " to " + std::to_string(high) + why);
      fine = false;
    };
    within(LayoutCol::Byte, byte, static_cast<int32_t>(kProgramNameSize), static_cast<int32_t>(kProgramRecordSize) - 1,
           " (bytes 0 to 15 hold the program name)");
    within(LayoutCol::Bit, bit, 0, 7, "");
    within(LayoutCol::Bits, bits, 1, kMaxFieldBits, "");
    if (!fine) return false;
    // Set only after all three limits hold; until then byte stays -1 and the field counts as
    // outside the record.
    field.byte = byte;
    field.bit = bit;
    field.bits = bits;
    // A start inside the record is not enough: byte 539, bit 4 and 5 bits need (4 + 5 + 7) / 8 = 2
    // bytes and would reach byte 540.
    if (!FitsRecord(field)) {
      Problem(r, LayoutCol::Bits,
              "the field runs past the record's last byte, " + std::to_string(kProgramRecordSize - 1));
      // Back to no place, so that the field is not taken for one in the record.
      field.byte = -1;
      return false;
    }
    return true;
  }

  // Marks the field's bits as taken, reporting the first that another field has.
  void ClaimBits(int r, const RecordField& field) {
    // One report per field is enough, but the loop runs on to claim the bits still free, so later
    // rows are checked against them. A shared bit stays with its first owner.
    bool reported = false;
    for (const RecordBit& at : FieldBits(field)) {
      const auto [owner, fresh] = ownerOfBit_.emplace(at, r);
      if (fresh || reported) continue;
      Problem(r, LayoutCol::Byte,
              "bit " + std::to_string(at.bit) + " of byte " + std::to_string(at.byte) + " is in the field of row " +
                  std::to_string(owner->second) + " already");
      reported = true;
    }
  }

  const Table& LayoutGrid_;
  const Table& Datagrid_;
  std::map<int, int> layoutRowOf_;       // definition row -> its row here
  std::map<RecordBit, int> ownerOfBit_;  // the row whose field holds each bit
};

}  // namespace

const RecordField* RecordLayout::ForRow(int row) const {
  const auto it = std::find_if(fields.begin(), fields.end(), [&](const RecordField& f) { return f.row == row; });
  // Points into `fields`, so it holds only as long as that vector is unchanged.
  return it == fields.end() ? nullptr : &*it;
}

std::vector<LayoutProblem> CheckRecordLayout(const Table& LayoutGrid, const Table& Datagrid) {
  LayoutReader reader(LayoutGrid, Datagrid);
  reader.Read();
  return reader.problems_;
}

RecordLayout LoadRecordLayout(const std::filesystem::path& file, const Table& Datagrid) {
  Table LayoutGrid(LayoutCol::Count, 1);
  LoadHeadedTable(LayoutGrid, file, kRecordLayoutHeader);
  LayoutReader reader(LayoutGrid, Datagrid);
  RecordLayout layout = reader.Read();
  if (!reader.problems_.empty()) {
    const LayoutProblem& first = reader.problems_.front();
    if (first.row < 0) throw FileError(PathText(file) + ": " + first.message);
    throw DataFileError(PathText(file), first.row + 1LL, first.column, first.message);
  }
  return layout;
}

bool FitsRecord(const RecordField& field) {
  return field.InRecord() && field.bits >= 1 && field.bits <= kMaxFieldBits &&
         field.byte + WordBytes(field) <= static_cast<int>(kProgramRecordSize);
}

std::vector<RecordBit> FieldBits(const RecordField& field) {
  std::vector<RecordBit> bits;
  if (!FitsRecord(field)) return bits;
  const int last = field.byte + WordBytes(field) - 1;
  // k counts from the lowest bit of the word, which is in its last byte. For byte 60, bit 6, 4
  // bits, k from 6 to 9 gives bits 6 and 7 of byte 61, then bits 0 and 1 of byte 60.
  for (int k = field.bit; k < field.bit + field.bits; ++k) bits.push_back({last - k / 8, k % 8});
  return bits;
}

int32_t FieldLow(const RecordField& field) {
  // A width out of range gives 0 here, before it could be used as a shift count.
  if (field.bits < 1 || field.bits > kMaxFieldBits) return 0;
  return field.isSigned ? -(int32_t{1} << (field.bits - 1)) : 0;
}

int32_t FieldHigh(const RecordField& field) {
  if (field.bits < 1 || field.bits > kMaxFieldBits) return 0;
  return field.isSigned ? (int32_t{1} << (field.bits - 1)) - 1 : (int32_t{1} << field.bits) - 1;
}

int32_t ReadField(const ProgramRecord& record, const RecordField& field) {
  if (!FitsRecord(field)) return 0;
  uint32_t word = 0;
  // The first byte ends up highest. The widest case, 16 bits from bit 7, takes three bytes and so
  // fits the 32-bit word.
  for (int i = 0; i < WordBytes(field); ++i) word = (word << 8) | record[static_cast<size_t>(field.byte + i)];
  const uint32_t raw = (word >> field.bit) & ((uint32_t{1} << field.bits) - 1);
  // A set top bit means negative: in three bits, 5 (binary 101) reads as 5 - 8 = -3.
  if (field.isSigned && (raw >> (field.bits - 1)) != 0) return static_cast<int32_t>(raw) - (int32_t{1} << field.bits);
  return static_cast<int32_t>(raw);
}

void WriteField(ProgramRecord& record, const RecordField& field, int32_t value) {
  if (!FitsRecord(field)) return;
  const int size = WordBytes(field);
  const uint32_t mask = ((uint32_t{1} << field.bits) - 1) << field.bit;
  for (int i = 0; i < size; ++i) {
    // In a two-byte word the first byte takes bits 8 to 15 and the second bits 0 to 7.
    const int shift = 8 * (size - 1 - i);
    uint8_t& byte = record[static_cast<size_t>(field.byte + i)];
    // The value is made unsigned before the shift, so a negative one gives its two's complement
    // bits: -1200 in 16 bits becomes 0xFB50. The mask drops what is too wide.
    const uint32_t bits = (static_cast<uint32_t>(value) << field.bit) & mask;
    // Clears the field's part of this byte and then sets the new bits; the cast drops what belongs
    // to the word's higher bytes.
    byte = static_cast<uint8_t>((byte & ~(mask >> shift)) | (bits >> shift));
  }
}

}  // namespace vexmora
