#include "FileIo.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "Errors.h"
#include "TextCodec.h"

#include "WindowsApi.h"
#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <signal.h>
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

namespace {

std::string SizeText(size_t bytes) {
  return bytes % (size_t{1} << 20) == 0 ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes) + " bytes";
}

std::string TooLarge(size_t cap) {
  return "it is larger than " + SizeText(cap) + ", more than any file of the program holds";
}

// The reason for an errno of a failed open or read.
std::string ErrnoProblem(int error) {
  switch (error) {
    case ENOENT: return "it does not exist";
    case ENOTDIR: return "a folder on its path is a file";
    case EISDIR: return "it is a folder";
    case ELOOP: return "it is a loop of symbolic links";
    case EACCES:
    case EPERM: return "it cannot be read: permission denied";
    default: return std::string("it cannot be read: ") + std::strerror(error);
  }
}

}  // namespace

namespace {

// Whether the nearest folder of the path that is there is a file: Linux says so (ENOTDIR),
// Windows only that the path is not found.
bool AFolderOnThePathIsAFile(const fs::path& path) {
  std::error_code ec;
  for (fs::path up = path.parent_path(); !up.empty() && up != up.parent_path(); up = up.parent_path()) {
    const fs::file_status st = fs::status(up, ec);
    if (st.type() == fs::file_type::not_found) continue;
    return !ec && st.type() != fs::file_type::directory;
  }
  return false;
}

}  // namespace

std::string FileReadProblem(const fs::path& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  const bool missing = ec ? ec == std::errc::no_such_file_or_directory : st.type() == fs::file_type::not_found;
  if (missing && AFolderOnThePathIsAFile(path)) return ErrnoProblem(ENOTDIR);
  if (ec) {
    const int error = ec.value();
    std::error_code linkEc;
    // A link that names a missing file is not there to read; a loop of links says so.
    if (error == ENOENT && fs::is_symlink(fs::symlink_status(path, linkEc)))
      return "it is a symbolic link to a file that does not exist";
    return ErrnoProblem(error);
  }
  switch (st.type()) {
    case fs::file_type::not_found: return "it does not exist";
    case fs::file_type::directory: return "it is a folder";
    case fs::file_type::regular: break;
    // A pipe or a device would keep the reader waiting or never end.
    default: return "it is not a file but a device, pipe or socket";
  }
  std::FILE* f = OpenFile(path, false);
  if (!f) return ErrnoProblem(errno);
  std::fclose(f);
  return {};
}

void ReadFileInBlocks(const fs::path& path, size_t cap, const std::function<bool(std::string_view)>& take) {
  const std::string problem = FileReadProblem(path);
  if (!problem.empty()) throw FileOpenError(PathText(path), problem);
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (!ec && size > cap) throw FileOpenError(PathText(path), TooLarge(cap));
  std::FILE* f = OpenFile(path, false);
  if (!f) throw FileOpenError(PathText(path), ErrnoProblem(errno));
  char buffer[65536];
  size_t total = 0, n = 0;
  bool more = true;
  // The size is checked again as the file is read: it may have grown since.
  while (more && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    total += n;
    if (total > cap) {
      std::fclose(f);
      throw FileOpenError(PathText(path), TooLarge(cap));
    }
    more = take(std::string_view(buffer, n));
  }
  const bool failed = std::ferror(f) != 0;
  const int error = errno;
  std::fclose(f);
  if (failed) throw FileOpenError(PathText(path), ErrnoProblem(error != 0 ? error : EIO));
}

std::string ReadWholeFile(const fs::path& path, size_t cap) {
  std::string data;
  ReadFileInBlocks(path, cap, [&](std::string_view block) {
    data.append(block);
    return true;
  });
  return data;
}

fs::path HiddenNameBeside(const fs::path& path, std::string_view ending) {
  fs::path name = ".";
  name += path.filename();
  return path.parent_path() / WithEnding(name, ending);
}

fs::path WithEnding(const fs::path& path, std::string_view ending) {
  fs::path named = path;
  named += PathFromText(ending);
  return named;
}

namespace {

// Temporary files are named ".<target>.<pid>-<count>.vexmora-save": the leading dot keeps
// them out of the file lists, the ending and the process id let a later start tell its own
// leftovers from anything else in the folder.
constexpr std::string_view kSaveEnding = ".vexmora-save";

fs::path TemporaryNameFor(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  return HiddenNameBeside(target, "." + std::to_string(ProcessId()) + "-" + std::to_string(counter++) +
                                      std::string(kSaveEnding));
}

// The process id in the name of one of our temporary files, or 0 for any other name.
long SavingProcess(const std::string& name) {
  if (name.size() <= kSaveEnding.size() + 1 || name.front() != '.' || !name.ends_with(kSaveEnding)) return 0;
  const std::string stem = name.substr(0, name.size() - kSaveEnding.size());
  const size_t dot = stem.rfind('.');
  const size_t dash = stem.rfind('-');
  if (dot == std::string::npos || dash == std::string::npos || dash < dot + 2 || dash + 1 == stem.size()) return 0;
  const std::string pid = stem.substr(dot + 1, dash - dot - 1), count = stem.substr(dash + 1);
  auto digits = [](const std::string& t) {
    return t.size() <= 9 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return digits(pid) && digits(count) ? std::stol(pid) : 0;
}

// The file a save replaces: symbolic links followed to the file they name.
fs::path FollowLinks(fs::path path) {
  std::error_code ec;
  for (int hops = 0; hops < 40 && fs::is_symlink(path, ec); ++hops) {
    fs::path next = fs::read_symlink(path, ec);
    if (ec) break;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path;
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

long ProcessId() {
#ifdef _WIN32
  return static_cast<long>(::_getpid());
#else
  return static_cast<long>(::getpid());
#endif
}

bool ProcessRuns(long pid) {
#ifdef _WIN32
  // A process that exists but may not be looked at is refused, not missing.
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (!process) return ::GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  ::CloseHandle(process);
  return running;
#else
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

std::string ProcessStartMark(long pid) {
#ifdef _WIN32
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (!process) return {};
  FILETIME created{}, exited{}, kernel{}, user{};
  const bool known = ::GetProcessTimes(process, &created, &exited, &kernel, &user);
  ::CloseHandle(process);
  if (!known) return {};
  return std::to_string((static_cast<uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime);
#elif defined(__linux__)
  // The start in clock ticks since boot: field 22 of /proc/PID/stat, counted after the name,
  // which is in parentheses and may hold anything.
  std::FILE* stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (!stat) return {};
  char buffer[1024] = {};
  const size_t length = std::fread(buffer, 1, sizeof buffer - 1, stat);
  std::fclose(stat);
  const std::string line(buffer, length);
  size_t at = line.rfind(')');
  if (at == std::string::npos) return {};
  for (int field = 2; field < 22 && at != std::string::npos; ++field) at = line.find(' ', at + 1);
  if (at == std::string::npos) return {};
  const std::string start = line.substr(at + 1, line.find(' ', at + 1) - at - 1);
  std::string boot;
  if (std::FILE* id = std::fopen("/proc/sys/kernel/random/boot_id", "r")) {
    char text[64] = {};
    if (std::fgets(text, sizeof text, id)) boot = text;
    std::fclose(id);
    boot.erase(boot.find_last_not_of("\n") + 1);
  }
  return boot.empty() ? start : boot + "/" + start;
#else
  (void)pid;
  return {};
#endif
}

bool WriteAndSync(std::FILE* f, std::string_view bytes) {
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
#ifdef _WIN32
  ok = ok && ::_commit(::_fileno(f)) == 0;
#else
  ok = ok && ::fsync(::fileno(f)) == 0;
#endif
  return ok;
}

void WriteFileReplacing(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  const fs::path target = FollowLinks(path);
  if (fs::is_directory(target, ec) || TargetIsReadOnly(target)) throw FileCreateError(PathText(path));

  fs::path temp = TemporaryNameFor(target);
  std::FILE* f = OpenFile(temp, true);
  if (!f) throw FileCreateError(PathText(path));

  bool ok = WriteAndSync(f, bytes);
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    fs::remove(temp, ec);
    throw StreamWriteError();
  }

  auto old = fs::status(target, ec);
  if (!ec && fs::exists(old)) fs::permissions(temp, old.permissions(), ec);
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    throw FileCreateError(PathText(path));
  }
}

void RemoveLeftoverSaves(const fs::path& folder) {
  std::error_code ec;
  const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const long pid = SavingProcess(PathText(it->path().filename()));
    if (pid == 0) continue;
    std::error_code fileEc;
    const bool old = it->last_write_time(fileEc) < hourAgo && !fileEc;
    if (pid == ProcessId() || !ProcessRuns(pid) || old) fs::remove(it->path(), fileEc);
  }
}

}  // namespace vexmora
