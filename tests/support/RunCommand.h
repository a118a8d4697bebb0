#pragma once
// Runs a command line through the shell and collects its output and exit status.

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>
#include <string>

#include "TempDir.h"

namespace vexmora::test {

struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;
};

#ifdef _WIN32
// cmd.exe knows only double quotes, and no path holds one.
inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
#else
inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}
#endif

inline CommandResult RunCommand(const std::string& commandLine) {
  TempDir dir;
  const auto errFile = dir / "stderr";
  CommandResult result;
  const std::string line = commandLine + " 2>" + Quoted(errFile.string());
#ifdef _WIN32
  // cmd.exe takes away the outermost quotes of a line that starts with one: a pair more
  // keeps those of the program's name. Text mode gives back the "\n" the program wrote.
  FILE* pipe = _popen(("\"" + line + "\"").c_str(), "r");
#else
  FILE* pipe = popen(line.c_str(), "r");
#endif
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
#ifdef _WIN32
  result.status = _pclose(pipe);
#else
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
  result.err = ReadBytes(errFile);
  return result;
}

}  // namespace vexmora::test
