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

TEST(ProgramPaths, AProgramFolderOutsideAsciiResolvesLikeAnyOther) {
  test::TempDir dir;
  const auto program = dir / "Müller";
  test::WriteBytes(program / "Data" / "Data2.dat", "x");
  test::WriteBytes(program / "Звуки" / "a.vxf", "x");  // a name outside Windows-1252 beside the data folder
  EXPECT_EQ(ResolveDataPath(program, "data\\DATA2.dat"), program / "Data" / "Data2.dat");
  EXPECT_EQ(ResolveDataPath(program, "mySounds\\"), program / "mySounds");
}

// Asked from another current folder, so that falling back to the current folder would show.
TEST(ProgramPaths, ExecutableDirIsTheFolderOfThisTest) {
#ifdef _WIN32
  const char* const name = "vexmora_tables_test.exe";
#else
  const char* const name = "vexmora_tables_test";
#endif
  test::TempDir elsewhere;
  const auto started = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere.path());
  const auto dir = ExecutableDir();
  std::filesystem::current_path(started);
  EXPECT_TRUE(std::filesystem::exists(dir / name)) << dir;
  EXPECT_TRUE(dir.is_absolute()) << dir;
}

}  // namespace
}  // namespace vexmora
