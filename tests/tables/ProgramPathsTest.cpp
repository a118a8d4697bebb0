#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "ProgramPaths.h"
#include "TempDir.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;

// A folder whose file system ignores case gives the caller's spelling for any exists():
// the name wanted is the listing's.
bool IgnoresCase(const fs::path& folder) {
  test::WriteBytes(folder / "CaseProbe", "x");
  const bool ignores = fs::exists(folder / "caseprobe");
  fs::remove(folder / "CaseProbe");
  return ignores;
}

struct ResolveCase {
  const char* name;
  std::vector<const char*> expected;  // the components below the folder, as spelled
};

TEST(ProgramPaths, DataNamesAreSpelledAsTheFolderListsThem) {
  test::TempDir dir;
  test::WriteBytes(dir / "Data" / "Data2.dat", "x");
  test::WriteBytes(dir / "SyxData" / "a.sdt", "x");
  const ResolveCase cases[] = {
      {"Data\\Data2.dat", {"Data", "Data2.dat"}},
      {"data\\data2.DAT", {"Data", "Data2.dat"}},
      {"DATA/DATA2.DAT", {"Data", "Data2.dat"}},
      {"syxdata/A.sdt", {"SyxData", "a.sdt"}},
      {"Data\\\\Data2.dat", {"Data", "Data2.dat"}},
      {"data\\", {"Data"}},
      // A name that does not exist yet keeps the found folders and its own spelling.
      {"data\\All.rnd", {"Data", "All.rnd"}},
      {"mySounds\\", {"mySounds"}},
      {"MySounds\\New.vxf", {"MySounds", "New.vxf"}},
  };
  for (const ResolveCase& c : cases) {
    fs::path expected = dir.path();
    for (const char* part : c.expected) expected /= part;
    const fs::path resolved = ResolveDataPath(dir.path(), c.name);
    EXPECT_EQ(resolved, expected) << c.name;
    // Spelled alike, not only equal where the file system ignores case.
    EXPECT_EQ(resolved.native(), expected.native()) << c.name;
  }
}

// Where the file system tells cases apart, the exact name is found before another case, and
// of several other cases always the same one.
TEST(ProgramPaths, TheExactNameWinsOverAnotherCase) {
  test::TempDir dir;
  if (IgnoresCase(dir.path())) GTEST_SKIP() << "this file system ignores case: one folder cannot hold data and Data";
  for (const char* folder : {"data", "Data", "DATA"}) test::WriteBytes(dir / folder / "Data2.dat", "x");
  EXPECT_EQ(ResolveDataPath(dir.path(), "data\\Data2.dat"), dir / "data" / "Data2.dat");
  EXPECT_EQ(ResolveDataPath(dir.path(), "Data\\Data2.dat"), dir / "Data" / "Data2.dat");
  EXPECT_EQ(ResolveDataPath(dir.path(), "dATA\\Data2.dat"), dir / "DATA" / "Data2.dat");
}

TEST(ProgramPaths, AProgramFolderOutsideAsciiResolvesLikeAnyOther) {
  test::TempDir dir;
  const fs::path program = dir.path() / fs::path(u8"Müller");
  test::WriteBytes(program / "Data" / "Data2.dat", "x");
  test::WriteBytes(program / fs::path(u8"Звуки") / "a.vxf", "x");  // a name outside Windows-1252 beside the data folder
  EXPECT_EQ(ResolveDataPath(program, "data\\DATA2.dat").native(), (program / "Data" / "Data2.dat").native());
  EXPECT_EQ(ResolveDataPath(program, "mySounds\\").native(), (program / "mySounds").native());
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
