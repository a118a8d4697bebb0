#pragma once
// The peak resident memory of the process over a stretch of work, from Linux's /proc: the
// peak (VmHWM) is reset before the work and read after it.

#include <fstream>
#include <string>

namespace vexmora::bench {

class PeakMemory {
 public:
  // Resets the peak to what the process holds now.
  PeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
    start_ = Read("VmRSS:");
  }
  // How far the peak rose above the start, in megabytes.
  double RiseMB() const { return (Read("VmHWM:") - start_) / 1024.0; }

 private:
  static double Read(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
      if (word == key) {
        double kb = 0;
        status >> kb;
        return kb;
      }
    return 0;
  }
  double start_ = 0;
};

}  // namespace vexmora::bench
