#include "ProgramPaths.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "TextCodec.h"

namespace vexmora {

namespace fs = std::filesystem;

fs::path ExecutableDir() {
  std::error_code ec;
#ifdef __linux__
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return exe.parent_path();
#endif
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
