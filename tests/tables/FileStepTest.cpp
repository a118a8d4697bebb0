// Files replaced together: a step stopped at any point leaves, after the next start has
// finished it, every file new or every file old, and nothing else in the folder.
#include <gtest/gtest.h>

#include <set>

#include "Errors.h"
#include "FileIo.h"
#include "FileStep.h"
#include "MissingCapability.h"
#include "ProcessIds.h"
#include "StoppedSave.h"
#include "TempDir.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;
using test::NamesIn;

struct TwoFiles {
  test::TempDir dir;
  TwoFiles() {
    test::WriteBytes(dir / "Data2.dat", "old definitions");
    test::WriteBytes(dir / "Record.dat", "old layout");
  }
  std::vector<FileReplacement> NewOnes() const {
    return {{dir / "Data2.dat", "new definitions"}, {dir / "Record.dat", "new layout"}};
  }
  std::pair<std::string, std::string> Contents() const {
    return {test::ReadBytes(dir / "Data2.dat"), test::ReadBytes(dir / "Record.dat")};
  }
};

const std::pair<std::string, std::string> kOld{"old definitions", "old layout"};
const std::pair<std::string, std::string> kNew{"new definitions", "new layout"};

TEST(FileStep, ReplacesEveryFileAndLeavesNothingElse) {
  TwoFiles files;
  ReplaceFilesTogether(files.NewOnes());
  EXPECT_EQ(files.Contents(), kNew);
  EXPECT_EQ(NamesIn(files.dir.path()), (std::set<std::string>{"Data2.dat", "Record.dat"}));
  EXPECT_TRUE(FinishFileSteps(files.dir.path()).empty());
}

#ifndef _WIN32
struct StopCase {
  int stopAt;  // as StepWatch counts
  std::pair<std::string, std::string> onDisk, afterStart;
  size_t finished;  // targets the start renames
};

// The process is ended at each point of the step, as a kill would end it.
TEST(FileStep, AStepStoppedAnywhereIsFinishedOrUndoneByTheNextStart) {
  const std::vector<StopCase> cases = {
      {-1, kOld, kOld, 0},                                            // before the journal: undone
      {0, kOld, kNew, 2},                                             // the journal, no rename yet
      {1, {"new definitions", "old layout"}, kNew, 1},                // between the two renames
      {2, kNew, kNew, 0},                                             // both renamed, the journal left
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE("stopped at " + std::to_string(c.stopAt));
    TwoFiles files;
    const test::EndedChild child = test::RunInChild([&] {
      ReplaceFilesTogether(files.NewOnes(), [&](int renamed) {
        if (renamed == c.stopAt) ::_exit(0);
      });
    });
    ASSERT_GT(child.pid, 0);
    ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.status;
    EXPECT_EQ(files.Contents(), c.onDisk);
    EXPECT_EQ(FinishFileSteps(files.dir.path()).size(), c.finished);
    EXPECT_EQ(files.Contents(), c.afterStart);
    EXPECT_EQ(NamesIn(files.dir.path()), (std::set<std::string>{"Data2.dat", "Record.dat"}));
  }
}
#endif

// The system's own process always runs: its step may be under way right now and is left as it is.
TEST(FileStep, TheStepOfAProcessThatRunsIsLeftAlone) {
  if (const std::string why = test::NoSystemProcess(); !why.empty()) GTEST_SKIP() << why;
  TwoFiles files;
  const std::string running = std::to_string(test::SystemProcessId());
  test::WriteBytes(files.dir / (".Data2.dat." + running + ".vexmora-new"), "new definitions");
  test::WriteBytes(files.dir / ("." + running + ".vexmora-step"), "Data2.dat\r\n");
  EXPECT_TRUE(FinishFileSteps(files.dir.path()).empty());
  EXPECT_EQ(files.Contents(), kOld);
  EXPECT_EQ(NamesIn(files.dir.path()).size(), 4u);
}

TEST(FileStep, AFailedWriteLeavesEveryFileAsItWas) {
  TwoFiles files;
  fs::create_directories(files.dir / "Record.dat.folder");
  std::vector<FileReplacement> bad = files.NewOnes();
  bad.push_back({files.dir / "Record.dat.folder", "x"});
  EXPECT_THROW(ReplaceFilesTogether(bad), FileCreateError);
  EXPECT_EQ(files.Contents(), kOld);
  EXPECT_EQ(NamesIn(files.dir.path()), (std::set<std::string>{"Data2.dat", "Record.dat", "Record.dat.folder"}));
}

}  // namespace
}  // namespace vexmora
