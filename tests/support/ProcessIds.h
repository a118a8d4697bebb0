#pragma once
// Process ids for tests of the files that carry the id of the process that wrote them.

#include <fstream>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace vexmora::test {

inline long ThisProcessId() {
#ifdef _WIN32
  return static_cast<long>(::_getpid());
#else
  return static_cast<long>(::getpid());
#endif
}

// An id that no process can have. Linux gives ids below its pid_max and macOS below 99999;
// Windows gives multiples of four, far below this one.
inline long NoProcessId() {
#if defined(__linux__)
  long max = 0;
  std::ifstream("/proc/sys/kernel/pid_max") >> max;
  return max;
#elif defined(_WIN32)
  return 999999998;
#else
  return 99999;
#endif
}

// A process that runs as long as the system does: init or launchd, or Windows' System.
inline long SystemProcessId() {
#ifdef _WIN32
  return 4;
#else
  return 1;
#endif
}

}  // namespace vexmora::test
