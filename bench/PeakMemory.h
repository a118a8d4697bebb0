#pragma once
// The peak resident memory of the process over a stretch of work, from Linux's /proc: the
// peak (VmHWM) is reset before the work and read after it. Free memory goes back to the
// system first, so that work that reuses what an earlier run freed is still counted.

#include <malloc.h>

#include <fstream>
#include <string>

namespace vexmora::bench {

class PeakMemory {
 public:
  // Resets the peak to what the process holds now.
  PeakMemory() {
    ::malloc_trim(0);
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
