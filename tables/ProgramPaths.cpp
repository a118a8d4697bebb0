#include "ProgramPaths.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "TextCodec.h"

#if defined(_WIN32)
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>

#include <cstdint>
#include <vector>
#endif

namespace vexmora {

namespace fs = std::filesystem;

namespace {

// The running executable's own file, or an empty path where the system does not say.
fs::path ExecutableFile() {
#if defined(_WIN32)
  // The name may be longer than MAX_PATH; a buffer that is filled to the end was too small.
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return {};
    if (n < name.size()) return fs::path(name.substr(0, n));
    name.resize(name.size() * 2);
  }
#elif defined(__APPLE__)
  std::error_code ec;
  uint32_t size = 0;
  _NSGetExecutablePath(nullptr, &size);
  std::vector<char> name(size + 1, '\0');
  if (_NSGetExecutablePath(name.data(), &size) != 0) return {};
  // The path may go through symbolic links and "..": the folder wanted is the file's own.
  fs::path exe = fs::canonical(fs::path(name.data()), ec);
  return ec ? fs::path(name.data()) : exe;
#elif defined(__linux__)
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
#else
  return {};
#endif
}

}  // namespace

fs::path ExecutableDir() {
  const fs::path exe = ExecutableFile();
  if (!exe.empty()) return exe.parent_path();
  std::error_code ec;
  return fs::current_path(ec);
}

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

fs::path Child(const fs::path& folder, const std::string& component) {
  std::error_code ec;
  fs::path exact = folder / component;
  if (fs::exists(exact, ec)) return exact;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = PathText(it->path().filename());
    if (SameIgnoringCase(name, component)) return it->path();
  }
  return exact;
}

}  // namespace

fs::path ResolveDataPath(const fs::path& programDir, std::string_view name) {
  fs::path result = programDir;
  size_t start = 0;
  while (start <= name.size()) {
    size_t sep = name.find_first_of("\\/", start);
    if (sep == std::string_view::npos) sep = name.size();
    std::string component(name.substr(start, sep - start));
    if (!component.empty()) result = Child(result, component);
    start = sep + 1;
  }
  return result;
}

}  // namespace vexmora
