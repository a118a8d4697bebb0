#pragma once
// The peak resident memory of the process over a stretch of work, from Linux's /proc: the
// peak (VmHWM) is reset before the work and read after it. Free memory goes back to the
// system first, so that work that reuses what an earlier run freed is still counted. Other
// systems have no such file: there the rise reads 0.

#ifdef __linux__
#include <malloc.h>
#endif

#include <fstream>
#include <string>

namespace vexmora::bench {

class PeakMemory {
 public:
  // Resets the peak to what the process holds now.
  PeakMemory() {
#ifdef __linux__
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    start_ = Read("VmRSS:");
#endif
  }
  // How far the peak rose above the start, in megabytes.
  double RiseMB() const { return (Read("VmHWM:") - start_) / 1024.0; }

 private:
  static double Read([[maybe_unused]] const std::string& key) {
#ifndef __linux__
    return 0;
#else
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
      if (word == key) {
        double kb = 0;
        status >> kb;
        return kb;
      }
    return 0;
#endif
  }
  double start_ = 0;
};

}  // namespace vexmora::bench
