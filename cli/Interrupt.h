#pragma once
// SIGINT and SIGTERM end the long-running commands in order: the handler only notes them.

#include <atomic>
#include <csignal>

namespace vexmora::cli {

inline std::atomic<bool> gInterrupted{false};

inline void CatchInterrupts() {
  auto note = [](int) { gInterrupted = true; };
  std::signal(SIGINT, note);
  std::signal(SIGTERM, note);
}

}  // namespace vexmora::cli
