#include "FileIo.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <system_error>

#include "Errors.h"
#include "TextCodec.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace vexmora {

namespace fs = std::filesystem;

namespace {

std::FILE* OpenFile(const fs::path& path, bool forWriting) {
#ifdef _WIN32
  return ::_wfopen(path.c_str(), forWriting ? L"wb" : L"rb");
#else
  return std::fopen(path.c_str(), forWriting ? "wb" : "rb");
#endif
}

}  // namespace

std::string ReadWholeFile(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) throw FileOpenError(PathText(path));
  std::FILE* f = OpenFile(path, false);
  if (!f) throw FileOpenError(PathText(path));
  std::string data;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) throw FileOpenError(PathText(path));
  return data;
}

namespace {

// A name beside the target that no other save uses; the leading dot keeps it out of
// the file lists should the program die before the rename.
fs::path TemporaryNameFor(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
#ifdef _WIN32
  long pid = 0;
#else
  long pid = static_cast<long>(::getpid());
#endif
  std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(pid) + "-" +
                     std::to_string(stamp) + "-" + std::to_string(counter++);
  return target.parent_path() / name;
}

bool TargetIsReadOnly(const fs::path& target) {
#ifdef _WIN32
  std::error_code ec;
  auto st = fs::status(target, ec);
  return !ec && fs::exists(st) && (st.permissions() & fs::perms::owner_write) == fs::perms::none;
#else
  return ::access(target.string().c_str(), F_OK) == 0 && ::access(target.string().c_str(), W_OK) != 0;
#endif
}

}  // namespace

void WriteFileReplacing(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  if (fs::is_directory(path, ec) || TargetIsReadOnly(path)) throw FileCreateError(PathText(path));

  fs::path temp = TemporaryNameFor(path);
  std::FILE* f = OpenFile(temp, true);
  if (!f) throw FileCreateError(PathText(path));

  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
#ifndef _WIN32
  ok = ok && ::fsync(::fileno(f)) == 0;
#endif
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    fs::remove(temp, ec);
    throw StreamWriteError();
  }

  auto old = fs::status(path, ec);
  if (!ec && fs::exists(old)) fs::permissions(temp, old.permissions(), ec);
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    throw FileCreateError(PathText(path));
  }
}

}  // namespace vexmora
