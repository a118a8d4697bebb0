// "Init Sound" from a 200 MiB sound file on the shipped tables: the shipped init sound followed
// by 70 million short lines that a load never uses. Reports the time of reading and applying
// and the process's peak resident memory while it runs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramModel.h"
#include "ProgramPaths.h"
#include "SoundFile.h"

namespace {

using namespace vexmora;

class DroppingSender : public SysExSender {
 public:
  void SendSysEx(const uint8_t*, size_t) override {}
};

// The big file, written once for the whole run and removed at its end.
struct BigSoundFile {
  std::filesystem::path path = std::filesystem::temp_directory_path() / "vexmora-bench-big.vxf";
  BigSoundFile() {
    std::string mib;  // one MiB of lines
    while (mib.size() + 3 <= (1 << 20)) mib += "0\r\n";
    std::ifstream init(ResolveDataPath(VEXMORA_DATA_DIR, "Data\\init.vxf"), std::ios::binary);
    std::ofstream out(path, std::ios::binary);
    out << init.rdbuf();
    for (int i = 0; i < 200; ++i) out << mib;
  }
  ~BigSoundFile() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
};

#ifdef __linux__
// Peak resident memory in MiB (VmHWM), which writing "5" to clear_refs sets back to the
// present resident size.
double PeakResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }
#else
double PeakResidentMiB() { return 0; }
void ResetPeakResident() {}
#endif

void InitSoundFrom200MiBFile(benchmark::State& state) {
  static const BigSoundFile file;
  DroppingSender out;
  ProgramModel model(out);
  LoadProgramTables(model, ResolveDataPath(VEXMORA_DATA_DIR, "Data"));
  SoundTarget target{model, [](const std::string&) {}, [](const std::string&) {}, [](const std::string&) {}};
  ResetPeakResident();
  for (auto _ : state) ApplySoundLines(ReadSoundLines(file.path, SoundFileLineCount(model.InputGrid)), target);
  state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(file.path)) / (1 << 20);
  state.counters["peak_RSS_MiB"] = PeakResidentMiB();
}
BENCHMARK(InitSoundFrom200MiBFile)->Unit(benchmark::kMicrosecond);

}  // namespace
