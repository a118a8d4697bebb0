/*
 * Guards a data folder with a lock file that names its holder by process id, program, host and
 * process start mark, one to a line. Take creates the file exclusively; if one exists, it reads
 * the holder, removes the file when Stale finds it abandoned and tries again, up to three times.
 * The destructor removes the file only while it still names this process.
 */
#include "DataFolderLock.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>

#include "WindowsApi.h"
#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

#include "FileIo.h"
#include "TextCodec.h"

namespace vexmora {

namespace fs = std::filesystem;

namespace {

std::string OwnHost() {
#ifdef _WIN32
  const char* name = std::getenv("COMPUTERNAME");
  return name ? name : "";
#else
  char name[256] = {};
  // One byte less than the array is offered, so a name cut short still ends in a zero.
  return ::gethostname(name, sizeof name - 1) == 0 ? name : "";
#endif
}

std::string LockText(long pid, const std::string& program, const std::string& host) {
  return std::to_string(pid) + "\n" + program + "\n" + host + "\n" + ProcessStartMark(pid) + "\n";
}

LockHolder ReadHolder(const fs::path& file) {
  LockHolder holder;
  try {
    std::istringstream in(ReadWholeFile(file));
    std::string pid;
    std::getline(in, pid);
    std::getline(in, holder.program);
    std::getline(in, holder.host);
    std::getline(in, holder.started);
    // Nine digits at most, since 999999999 fits even a 32-bit long and std::stol cannot overflow.
    // Anything else gives 0, which Stale takes as a lock without a usable holder.
    holder.pid = pid.find_first_not_of("0123456789") == std::string::npos && !pid.empty() && pid.size() < 10
                     ? std::stol(pid)
                     : 0;
  } catch (const std::exception&) {
    holder.pid = 0;
  }
  return holder;
}

// Makes the lock file with its text only where there is none; EEXIST when there is one.
int CreateLockFile(const fs::path& file, const std::string& text) {
#ifdef _WIN32
  const int fd = ::_wopen(file.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
  // O_EXCL makes the check and the creation one step, so two programs starting together cannot
  // both create the file.
  const int fd = ::open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
#endif
  if (fd < 0) return errno;
#ifdef _WIN32
  const bool ok = ::_write(fd, text.data(), static_cast<unsigned>(text.size())) == static_cast<int>(text.size());
  ::_close(fd);
#else
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
#endif
  return ok ? 0 : EIO;
}

// A lock of this machine whose process is gone, or one that never got its text and is no
// longer being written.
bool Stale(const fs::path& file, const LockHolder& holder, const std::string& host) {
  // The file exists briefly before its text is written, so one without a valid id counts as
  // abandoned only when over ten seconds old; if its time cannot be read, it stays.
  if (holder.pid == 0) {
    std::error_code ec;
    const auto written = fs::last_write_time(file, ec);
    return !ec && written < fs::file_time_type::clock::now() - std::chrono::seconds(10);
  }
  // Process ids mean something only on their own machine, so another host's lock is never judged
  // stale. A lock with this process's own id counts as held.
  if (holder.host != host || holder.pid == ProcessId()) return false;
  if (!ProcessRuns(holder.pid)) return true;
  // Its id now names a later process.
  const std::string started = ProcessStartMark(holder.pid);
  // Both marks must be known to differ; with either one empty the lock is respected.
  return !holder.started.empty() && !started.empty() && started != holder.started;
}

}  // namespace

std::optional<DataFolderLock> DataFolderLock::Take(const fs::path& folder, const std::string& program,
                                                    LockHolder& holder) {
  const fs::path file = folder / kDataFolderLockName;
  const std::string host = OwnHost();
  const std::string text = LockText(ProcessId(), program, host);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int error = CreateLockFile(file, text);
    if (error == 0) return DataFolderLock(file);
    // Where the file cannot be made for another reason, the caller still gets a lock object, but
    // with an empty path: it holds nothing and its destructor removes nothing.
    if (error != EEXIST) return DataFolderLock(fs::path());
    holder = ReadHolder(file);
    if (!Stale(file, holder, host)) return std::nullopt;
    std::error_code ec;
    fs::remove(file, ec);
  }
  return std::nullopt;
}

DataFolderLock::~DataFolderLock() {
  if (file_.empty()) return;
  const LockHolder holder = ReadHolder(file_);
  std::error_code ec;
  if (holder.pid == ProcessId()) fs::remove(file_, ec);
}

fs::path LockedFolderOf(const fs::path& tables) {
  fs::path folder = tables;
  // A trailing separator leaves an empty last part: "x/Data/" first becomes "x/Data", then both
  // spellings give "x".
  if (!folder.has_filename()) folder = folder.parent_path();  // ".../Data/"
  return folder.parent_path();
}

std::string FolderInUseText(const fs::path& folder, const LockHolder& holder) {
  const std::string who = holder.program.empty() ? std::string("another program") : holder.program;
  std::string process = holder.pid > 0 ? "process " + std::to_string(holder.pid) : "a process";
  // The host is named only when it is known and differs from this one.
  if (!holder.host.empty() && holder.host != OwnHost()) process += " on " + holder.host;
  return "The data folder " + PathText(folder) + " is in use by " + who + " (" + process + ").";
}

}  // namespace vexmora
