#pragma once
// The current program parameter dump: F0 42 3g 50 40 00, the 540-byte PCM program record in
// Korg's 7-bit packing, F7. Every byte of the dump is built or recognised here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vexmora {

inline constexpr size_t kProgramRecordSize = 540;
using ProgramRecord = std::array<uint8_t, kProgramRecordSize>;

// Bytes 0 to 15 of the record hold the program name.
inline constexpr size_t kProgramNameSize = 16;
// The first 16 characters of `name`, padded with spaces.
void WriteProgramName(ProgramRecord& record, const std::string& name);
// The name without the spaces that pad it, a byte below 20h (NUL, TAB, a line end) read as a space.
std::string ProgramName(const ProgramRecord& record);

// The record packed: 77 groups of 7 bytes and one of 1, each behind its byte of top bits.
inline constexpr size_t kPackedRecordSize = 618;
// F0 42 3g 50 40 00, the packed record, F7.
inline constexpr size_t kProgramDumpLength = 6 + kPackedRecordSize + 1;

// Korg's 7-bit packing: groups of up to 7 bytes, each preceded by a byte whose bit i holds
// bit 7 of the group's i-th byte; the group's bytes follow with bit 7 cleared.
std::vector<uint8_t> PackSevenBit(const uint8_t* data, size_t size);
// The reverse; a last top-bits byte with no group behind it adds nothing, and bit 7 of the
// packed bytes is not looked at.
std::vector<uint8_t> UnpackSevenBit(const uint8_t* packed, size_t size);

std::vector<uint8_t> BuildProgramDump(const ProgramRecord& record, int channel);
// The record of a current program dump of a PCM program on `channel`; nothing for any other
// message, a dump of another length or one with a byte of 80h or more inside.
std::optional<ProgramRecord> ParseProgramDump(const uint8_t* bytes, size_t length, int channel);

}  // namespace vexmora
