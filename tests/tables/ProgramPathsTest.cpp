#include <gtest/gtest.h>

#include "ProgramPaths.h"
#include "TempDir.h"

namespace vexmora {
namespace {

TEST(ProgramPaths, DataNamesAreMatchedWithoutRegardToCase) {
  test::TempDir dir;
  test::WriteBytes(dir / "Data" / "Data2.dat", "x");
  test::WriteBytes(dir / "SyxData" / "a.sdt", "x");
  EXPECT_EQ(ResolveDataPath(dir.path(), "Data\\Data2.dat"), dir / "Data" / "Data2.dat");
  EXPECT_EQ(ResolveDataPath(dir.path(), "data\\data2.DAT"), dir / "Data" / "Data2.dat");
  EXPECT_EQ(ResolveDataPath(dir.path(), "syxdata/A.sdt"), dir / "SyxData" / "a.sdt");
  // A name that does not exist yet keeps the found folders and its own spelling.
  EXPECT_EQ(ResolveDataPath(dir.path(), "data\\All.rnd"), dir / "Data" / "All.rnd");
  EXPECT_EQ(ResolveDataPath(dir.path(), "mySounds\\"), dir / "mySounds");
}

TEST(ProgramPaths, ExecutableDirIsTheFolderOfThisTest) {
  EXPECT_TRUE(std::filesystem::exists(ExecutableDir() / "vexmora_tables_test"));
}

}  // namespace
}  // namespace vexmora
