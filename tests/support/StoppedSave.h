#pragma once
// What the tests of saves stopped part-way share: the save run in a child process that ends
// in the middle of it, as a kill would, and the names its folder holds afterwards.

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "TextCodec.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace vexmora::test {

// The names of what `folder` holds, hidden files among them, in file-system text (UTF-8).
inline std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(PathText(e.path().filename()));
  return names;
}

#ifndef _WIN32
struct EndedChild {
  pid_t pid;
  int status;  // as waitpid gives it
};

// Runs `work` in a forked child and waits for it to end. The child ends with exit code
// kWorkReturned when `work` returns; the save under test ends it earlier (::_exit, a signal).
inline constexpr int kWorkReturned = 99;
inline EndedChild RunInChild(const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    work();
    ::_exit(kWorkReturned);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return {-1, 0};
  return {child, status};
}
#endif

}  // namespace vexmora::test
