// The .syx file reader over any bytes: it takes the first whole program dump or names the file
// it refuses, and the dump it took, written as a file and read again, is the same record on
// the same channel with nothing else to report.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Errors.h"
#include "FuzzFiles.h"
#include "SyxFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = vexmora::fuzz::ScratchFile("in.syx", vexmora::fuzz::Text(data, size));
  vexmora::SyxDump dump;
  try {
    dump = vexmora::ReadSyxFile(file);
  } catch (const vexmora::FileError& e) {
    if (std::string(e.what()).find(file.filename().string()) == std::string::npos) std::abort();
    return 0;
  }
  if (dump.channel < 1 || dump.channel > 16 || dump.report.size() > 64 + 48 * size) std::abort();
  const std::filesystem::path again = vexmora::fuzz::ScratchFolder() / "again.syx";
  vexmora::WriteSyxFile(again, dump.record, dump.channel);
  const vexmora::SyxDump back = vexmora::ReadSyxFile(again);
  if (back.record != dump.record || back.channel != dump.channel || !back.report.empty()) std::abort();
  return 0;
}
