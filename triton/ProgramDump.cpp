/*
 * Converts a program record to and from the dump message that carries it, and reads and writes the
 * name at its start. Building packs the record between a six-byte header and the end byte; parsing
 * checks that frame and the data bytes before it unpacks, so a message that fails gives no record.
 */
#include "ProgramDump.h"

#include <algorithm>

#include "SysExBytes.h"

namespace vexmora {

namespace {

constexpr size_t kGroupSize = 7;
constexpr size_t kDumpHeaderSize = 6;
// One extra byte per started group: 540 + (540 + 6) / 7 is 540 + 78, or 618.
static_assert(kPackedRecordSize == kProgramRecordSize + (kProgramRecordSize + kGroupSize - 1) / kGroupSize);

}  // namespace

void WriteProgramName(ProgramRecord& record, const std::string& name) {
  for (size_t i = 0; i < kProgramNameSize; ++i) record[i] = i < name.size() ? static_cast<uint8_t>(name[i]) : ' ';
}

std::string ProgramName(const ProgramRecord& record) {
  std::string name(record.begin(), record.begin() + kProgramNameSize);
  // Other tools pad with NUL, and a control byte would end or split the line the name goes to
  // in a sound file: each is a space.
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  // For a name of nothing but spaces the search gives npos, and adding 1 wraps it to 0, so the
  // result is empty.
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

std::vector<uint8_t> PackSevenBit(const uint8_t* data, size_t size) {
  std::vector<uint8_t> packed;
  packed.reserve(size + (size + kGroupSize - 1) / kGroupSize);
  for (size_t start = 0; start < size; start += kGroupSize) {
    const size_t count = std::min(kGroupSize, size - start);
    uint8_t topBits = 0;
    // Bytes 0x81, 0x02, 0x80 give top bits 0x05: bit 0 for the first and bit 2 for the third.
    for (size_t i = 0; i < count; ++i) topBits |= static_cast<uint8_t>((data[start + i] >> 7) << i);
    packed.push_back(topBits);
    for (size_t i = 0; i < count; ++i) packed.push_back(data[start + i] & 0x7F);
  }
  return packed;
}

std::vector<uint8_t> UnpackSevenBit(const uint8_t* packed, size_t size) {
  std::vector<uint8_t> data;
  data.reserve(size);
  for (size_t start = 0; start < size; start += kGroupSize + 1) {
    const uint8_t topBits = packed[start];
    // The loop ensures start < size, so the subtraction cannot wrap; a lone top-bits byte gives a
    // count of 0.
    const size_t count = std::min(kGroupSize, size - start - 1);
    for (size_t i = 0; i < count; ++i)
      data.push_back(static_cast<uint8_t>((packed[start + 1 + i] & 0x7F) | (((topBits >> i) & 1) << 7)));
  }
  return data;
}

std::vector<uint8_t> BuildProgramDump(const ProgramRecord& record, int channel) {
  std::vector<uint8_t> dump = {kSysExStart, kKorgId, FormatByte(channel), kTritonId, kCurrentProgramDump, kPcmProgram};
  const std::vector<uint8_t> packed = PackSevenBit(record.data(), record.size());
  dump.insert(dump.end(), packed.begin(), packed.end());
  dump.push_back(kSysExEnd);
  return dump;
}

std::optional<ProgramRecord> ParseProgramDump(const uint8_t* bytes, size_t length, int channel) {
  // The length is compared first, so a short message is refused before any byte is looked at.
  if (length != kProgramDumpLength || channel < kFirstChannel || channel > kLastChannel || bytes[0] != kSysExStart ||
      bytes[1] != kKorgId || bytes[2] != FormatByte(channel) || bytes[3] != kTritonId ||
      bytes[4] != kCurrentProgramDump || bytes[5] != kPcmProgram || bytes[length - 1] != kSysExEnd)
    return std::nullopt;
  const uint8_t* packed = bytes + kDumpHeaderSize;
  if (std::any_of(packed, packed + kPackedRecordSize, [](uint8_t b) { return b >= 0x80; })) return std::nullopt;
  const std::vector<uint8_t> data = UnpackSevenBit(packed, kPackedRecordSize);
  ProgramRecord record;
  // 618 packed bytes are 77 groups of eight and one of two, which unpack to 77 * 7 + 1 = 540 bytes
  // and fill the record exactly.
  std::copy(data.begin(), data.end(), record.begin());
  return record;
}

}  // namespace vexmora
