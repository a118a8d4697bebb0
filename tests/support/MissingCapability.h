#pragma once
// What a system may lack that a test needs, said as the reason of the test's skip. Wine runs the
// Windows build of the tests, but it has no System process (id 4) to see running, and Windows
// makes symbolic links only with a right that a user may not have (wine makes none at all).

#include <filesystem>
#include <string>
#include <system_error>

#include "WindowsApi.h"

namespace vexmora::test {

// True in a Windows program that wine runs: wine's ntdll alone has wine_get_version.
inline bool UnderWine() {
#ifdef _WIN32
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  return false;
#endif
}

// Why no process runs as long as the system does here, or empty where one does.
inline std::string NoSystemProcess() {
  return UnderWine() ? "wine has no System process (id 4) that runs as long as the system" : "";
}

// Why no symbolic link can be made in `folder`, or empty where one can.
inline std::string NoSymbolicLinks(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / ".symbolic-link-probe";
  std::error_code ec;
  std::filesystem::create_symlink("nothing", probe, ec);
  if (ec) return "no symbolic link can be made here: " + ec.message();
  std::filesystem::remove(probe, ec);
  return "";
}

}  // namespace vexmora::test
