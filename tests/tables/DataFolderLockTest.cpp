#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "DataFolderLock.h"
#include "FileIo.h"
#include "TempDir.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;

std::string Host() {
  char name[256] = {};
  ::gethostname(name, sizeof name - 1);
  return name;
}

const std::string kOwnPid = std::to_string(::getpid());

TEST(DataFolderLock, OneHolderAtATimeAndFreeAgainWhenItEnds) {
  test::TempDir dir;
  LockHolder holder;
  {
    std::optional<DataFolderLock> first = DataFolderLock::Take(dir.path(), "Vexmora Editor", holder);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->File(), dir / kDataFolderLockName);
    EXPECT_EQ(test::ReadBytes(dir / kDataFolderLockName),
              kOwnPid + "\nVexmora Editor\n" + Host() + "\n" + ProcessStartMark(::getpid()) + "\n");
    EXPECT_FALSE(ProcessStartMark(::getpid()).empty());

    EXPECT_FALSE(DataFolderLock::Take(dir.path(), "vexmora-cli apply", holder));
    EXPECT_EQ(holder.pid, ::getpid());
    EXPECT_EQ(holder.program, "Vexmora Editor");
    EXPECT_EQ(FolderInUseText(dir.path(), holder),
              "The data folder " + dir.path().string() + " is in use by Vexmora Editor (process " + kOwnPid + ").");
  }
  EXPECT_FALSE(fs::exists(dir / kDataFolderLockName));
  EXPECT_TRUE(DataFolderLock::Take(dir.path(), "vexmora-cli apply", holder));
}

// What a lock file left behind says decides: a process of this machine that no longer runs,
// one whose id a later process got, or a file that never got its text, is a lock nobody holds.
// A lock of an earlier release has no start and is held while its id runs.
TEST(DataFolderLock, AStaleLockIsTakenOverAndALiveOneIsNot) {
  struct Case {
    const char* what;
    std::string text;
    bool old;  // written a minute ago
    bool taken;
    std::string said;  // the holder as FolderInUseText names it, when not taken
  };
  const Case cases[] = {
      {"a process that is gone", "99999999\nVexmora Editor\n" + Host() + "\n", false, true, ""},
      {"a process that runs", "1\nVexmora Editor\n" + Host() + "\n" + ProcessStartMark(1) + "\n", false, false,
       "Vexmora Editor (process 1)"},
      {"an earlier release's of a process that runs", "1\nVexmora Editor\n" + Host() + "\n", false, false,
       "Vexmora Editor (process 1)"},
      {"a process whose id a later one got", "1\nVexmora Editor\n" + Host() + "\nbefore-the-restart/17\n", false,
       true, ""},
      {"another machine's", "99999999\nVexmora Editor\nstudio-pc\n", false, false,
       "Vexmora Editor (process 99999999 on studio-pc)"},
      {"being written", "", false, false, "another program (a process)"},
      {"never written", "", true, true, ""},
      {"garbage, old", "\x7f" "ELF", true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Where the first process's start cannot be read, no lock can be told from a later one's.
    if (ProcessStartMark(1).empty() && std::string(c.what).find("later") != std::string::npos) continue;
    test::TempDir dir;
    const fs::path file = dir / kDataFolderLockName;
    test::WriteBytes(file, c.text);
    if (c.old) fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(1));
    LockHolder holder;
    const std::optional<DataFolderLock> lock = DataFolderLock::Take(dir.path(), "Vexmora Editor", holder);
    EXPECT_EQ(lock.has_value(), c.taken);
    if (c.taken) {
      EXPECT_EQ(test::ReadBytes(file).substr(0, kOwnPid.size() + 1), kOwnPid + "\n");
    } else {
      EXPECT_EQ(test::ReadBytes(file), c.text) << "a held lock is left alone";
      EXPECT_EQ(FolderInUseText(dir.path(), holder),
                "The data folder " + dir.path().string() + " is in use by " + c.said + ".");
    }
  }
}

TEST(DataFolderLock, ALockTakenOverByAnotherIsNotRemovedByTheFormerHolder) {
  test::TempDir dir;
  LockHolder holder;
  {
    const std::optional<DataFolderLock> lock = DataFolderLock::Take(dir.path(), "Vexmora Editor", holder);
    ASSERT_TRUE(lock);
    test::WriteBytes(dir / kDataFolderLockName, "1\nvexmora-cli apply\n" + Host() + "\n");
  }
  EXPECT_TRUE(fs::exists(dir / kDataFolderLockName));
}

TEST(DataFolderLock, AFolderWithoutRoomForTheFileIsNotLocked) {
  test::TempDir dir;
  LockHolder holder;
  const std::optional<DataFolderLock> lock = DataFolderLock::Take(dir / "missing", "Vexmora Editor", holder);
  ASSERT_TRUE(lock);
  EXPECT_TRUE(lock->File().empty());
}

TEST(DataFolderLock, TheTablesFolderIsGuardedByTheFolderThatHoldsIt) {
  EXPECT_EQ(LockedFolderOf(fs::path("/home/u/vexmora/Data")), fs::path("/home/u/vexmora"));
  EXPECT_EQ(LockedFolderOf(fs::path("/home/u/vexmora/Data/")), fs::path("/home/u/vexmora"));
}

}  // namespace
}  // namespace vexmora
