// Saving where the file system refuses: a folder that cannot be written to, and a file
// system that fills up half-way. The old file must stay whole and the message be exact.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include "Errors.h"
#include "ProgramFolders.h"
#include "TableFile.h"
#include "TempDir.h"

namespace vexmora {
namespace {

// A small file system of its own, where the test may mount one (as root); otherwise skipped.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const std::filesystem::path& at, const char* size) : at_(at) {
    std::filesystem::create_directories(at);
    mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  bool MakeReadOnly() { return ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
};

Table Big(int rows) {
  Table t(4, rows);
  for (int r = 0; r < rows; ++r) t.SetCell(0, r, std::string(200, 'n'));
  return t;
}

TEST(SaveFaults, AFolderThatCannotBeWrittenGivesCannotCreateAndKeepsTheOldFile) {
  test::TempDir dir;
  const auto folder = dir / "locked";
  SmallFileSystem fs(folder, "1m");
  const auto file = folder / "list.rnd";
  if (fs.Mounted()) {
    test::WriteBytes(file, "old");
    ASSERT_TRUE(fs.MakeReadOnly());
  } else if (::geteuid() != 0) {
    test::WriteBytes(file, "old");
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  } else {
    GTEST_SKIP() << "no way here to make a folder that root cannot write to";
  }
  try {
    SaveTableFile(Big(2), file);
    FAIL();
  } catch (const FileCreateError& e) {
    EXPECT_EQ(e.what(), "Cannot create file " + file.string());
  }
  EXPECT_EQ(test::ReadBytes(file), "old");
  if (!fs.Mounted()) std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

// How the program finds that it is installed: a folder it cannot make a file in.
TEST(SaveFaults, AReadOnlyFolderIsNotWritableEvenForRoot) {
  test::TempDir dir;
  SmallFileSystem fs(dir / "opt", "1m");
  if (!fs.Mounted() || !fs.MakeReadOnly()) GTEST_SKIP() << "no read-only file system here";
  EXPECT_FALSE(FolderIsWritable(dir / "opt"));
}

TEST(SaveFaults, AFileSystemThatFillsUpHalfWayKeepsTheOldFileWhole) {
  test::TempDir dir;
  SmallFileSystem fs(dir / "small", "64k");
  if (!fs.Mounted()) GTEST_SKIP() << "no small file system here (the file-size limit test covers the write fault)";
  const auto file = dir / "small" / "sound.rnd";
  const std::string old(20000, 'o');
  test::WriteBytes(file, old);
  try {
    SaveTableFile(Big(300), file);  // about 60 KB more than there is room for
    FAIL();
  } catch (const StreamWriteError& e) {
    EXPECT_STREQ(e.what(), "Stream write error");
  }
  EXPECT_EQ(test::ReadBytes(file), old);
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir / "small")) ++entries;
  EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace vexmora
