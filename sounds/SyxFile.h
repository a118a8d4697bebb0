#pragma once
// .syx files: System Exclusive messages as the instrument and other tools save them. A sound
// travels in one current program dump; reading takes the first and says what else was there.

#include <filesystem>
#include <string>

#include "ProgramDump.h"
#include "SysExBytes.h"

namespace vexmora {

struct SyxDump {
  ProgramRecord record{};
  // The channel the dump was saved on.
  int channel = kFirstChannel;
  // What the file held besides the dump, in one line ("2 more messages ignored: a second
  // program dump, 1 other message; 12 bytes outside messages"); empty when nothing.
  std::string report;
};

// The first current program dump of the file, on whichever channel it was saved. Bytes
// outside F0 ... F7 are skipped; a message that a new F0 or the end of the file cuts off is
// ignored. FileOpenError when the file cannot be read; FileError naming the file when it
// holds no program dump (and naming a dump of the wrong length, if there was one).
SyxDump ReadSyxFile(const std::filesystem::path& path);

// Replaces the file with the record's dump on `channel`, as every save does (a failed write
// leaves any old file whole).
void WriteSyxFile(const std::filesystem::path& path, const ProgramRecord& record, int channel = kFirstChannel);

}  // namespace vexmora
