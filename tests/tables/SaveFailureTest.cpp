// A save that fails half-way must leave the old file whole. The file-size limit of the
// process stands in for a full disk: writes beyond it fail with EFBIG.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>

#include "Errors.h"
#include "TableFile.h"
#include "TempDir.h"

namespace vexmora {
namespace {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST(SaveFailure, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
  test::TempDir dir;
  const std::string old(3000, 'o');
  test::WriteBytes(dir / "list.rnd", old);

  Table big(4, 200);
  for (int r = 0; r < 200; ++r) big.SetCell(0, r, std::string(40, 'n'));
  {
    FileSizeLimit limit(1000);
    try {
      SaveTableFile(big, dir / "list.rnd");
      FAIL() << "the save should have failed";
    } catch (const StreamWriteError& e) {
      EXPECT_STREQ(e.what(), "Stream write error");
    }
  }
  EXPECT_EQ(test::ReadBytes(dir / "list.rnd"), old);
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1) << "the temporary file is removed";
}

}  // namespace
}  // namespace vexmora
