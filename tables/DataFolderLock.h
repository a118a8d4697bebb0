#pragma once
// One program at a time writes into a data folder: the editor for as long as it runs, the
// command-line tools that write tables while they do. Two editors on one folder would each
// save their own history of sounds and learn table over the other's. The lock is a file in
// the folder naming the process that holds it; one whose process no longer runs on this
// machine, or whose id a later process got (after a restart of the machine, say), is stale
// and taken over, so a crash never locks a folder for good.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace vexmora {

inline constexpr const char* kDataFolderLockName = "vexmora.lock";

// Who holds a lock: the process, the program's name and the machine, as the lock file says.
struct LockHolder {
  long pid = 0;  // 0 when the file could not be read
  std::string program;
  std::string host;
  std::string started;  // ProcessStartMark of the process; empty in a lock of an earlier release
};

class DataFolderLock {
 public:
  // Takes the lock of `folder` for `program` ("Vexmora Editor"), or gives nothing and says in
  // `holder` who has it. A folder the lock file cannot be made in (a read-only one) is not
  // locked, and nothing in it can be written either: the lock is taken without a file.
  static std::optional<DataFolderLock> Take(const std::filesystem::path& folder, const std::string& program,
                                            LockHolder& holder);

  DataFolderLock(DataFolderLock&& other) noexcept : file_(std::exchange(other.file_, {})) {}
  DataFolderLock& operator=(DataFolderLock&&) = delete;
  DataFolderLock(const DataFolderLock&) = delete;
  ~DataFolderLock();  // removes the lock file while it is still this process's

  const std::filesystem::path& File() const { return file_; }

 private:
  explicit DataFolderLock(std::filesystem::path file) : file_(std::move(file)) {}
  std::filesystem::path file_;  // empty once moved from or where no file could be made
};

// The folder a lock is taken on for writes into the tables' folder `tables` (".../Data"): the
// one that holds it, as the editor's user folder does.
std::filesystem::path LockedFolderOf(const std::filesystem::path& tables);

// "The data folder F is in use by PROGRAM (process N[ on HOST])."
std::string FolderInUseText(const std::filesystem::path& folder, const LockHolder& holder);

}  // namespace vexmora
