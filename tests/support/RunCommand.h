#pragma once
// Runs a command line through the shell and collects its output and exit status.

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "TempDir.h"

namespace vexmora::test {

struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline CommandResult RunCommand(const std::string& commandLine) {
  TempDir dir;
  const auto errFile = dir / "stderr";
  CommandResult result;
  FILE* pipe = popen((commandLine + " 2>" + Quoted(errFile.string())).c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.err = ReadBytes(errFile);
  return result;
}

}  // namespace vexmora::test
