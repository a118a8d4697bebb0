#include "ProgramPaths.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>

#include "TextCodec.h"

#include "WindowsApi.h"
#if defined(__APPLE__)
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

// Compared in the file system's own text, so that no listed name needs converting.
bool SameIgnoringAsciiCase(const fs::path::string_type& a, const fs::path::string_type& b) {
  const auto lower = [](fs::path::value_type c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](auto x, auto y) { return lower(x) == lower(y); });
}

// The entry of `folder` named `component` as the listing spells it: the exact name, else the
// first (in the file system's text order) that differs only in ASCII case, else the component
// as written. The folder is always listed: on a file system that ignores case, exists() is
// true for any spelling and would give back the caller's.
fs::path Child(const fs::path& folder, const std::string& component) {
  const fs::path wanted = PathFromText(component);
  std::optional<fs::path> folded;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path name = it->path().filename();
    if (name.native() == wanted.native()) return it->path();
    if (SameIgnoringAsciiCase(name.native(), wanted.native()) &&
        (!folded || name.native() < folded->filename().native()))
      folded = it->path();
  }
  return folded ? *folded : folder / wanted;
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
