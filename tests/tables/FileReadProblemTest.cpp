// Why a file cannot be read, as every reader of the program says it, and the caps on what is read.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "Errors.h"
#include "FileIo.h"
#include "TableFile.h"
#include "TempDir.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;

// Each case makes something at a path, or leaves the path empty. FileReadProblem must then give
// the reason, and ReadWholeFile must throw with that same reason after the path, so the two can't
// drift apart.
TEST(FileReadProblem, SaysWhyAFileCannotBeRead) {
  test::TempDir dir;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string why;
  };
  const std::vector<Case> cases = {
      {"a file", [](const fs::path& f) { test::WriteBytes(f, "text"); }, ""},
      {"nothing", [](const fs::path&) {}, "it does not exist"},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "it is a folder"},
      {"a file on the path", [](const fs::path& f) { test::WriteBytes(f.parent_path() / "file", ""); },
       "a folder on its path is a file"},
#ifndef _WIN32
      {"a loop of links",
       [](const fs::path& f) {
         // The file under test is the link a.dat, pointing to b, and b points back to a.dat. Both
         // targets are bare names, which the system resolves in the folder that holds the link.
         fs::create_symlink("b", f);
         fs::create_symlink(f.filename(), f.parent_path() / "b");
       },
       "it is a loop of symbolic links"},
      {"a link to nothing", [](const fs::path& f) { fs::create_symlink("none", f); },
       "it is a symbolic link to a file that does not exist"},
      {"no permission",
       [](const fs::path& f) {
         test::WriteBytes(f, "text");
         // With no permission bits an ordinary user is refused, but root reads the file anyway.
         // That is why the expected reason is empty when the effective user is 0.
         fs::permissions(f, fs::perms::none);
       },
       ::geteuid() == 0 ? "" : "it cannot be read: permission denied"},
      {"a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       "it is not a file but a device, pipe or socket"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir place;
    fs::path file = place / "a.dat";
    c.make(file);
    // The case wrote a plain file called "file" into the folder. Asking for a.dat beneath it makes
    // that file stand where a folder should be.
    if (std::string(c.name) == "a file on the path") file = place / "file" / "a.dat";
    EXPECT_EQ(FileReadProblem(file), c.why);
    // An empty reason means the file can be read, so there is no exception to look for.
    if (c.why.empty()) continue;
    try {
      ReadWholeFile(file);
      ADD_FAILURE();
    } catch (const FileOpenError& e) {
      EXPECT_EQ(e.what(), "Cannot open file " + file.string() + ": " + c.why);
    }
  }
}

TEST(FileReadProblem, AFileBeyondTheCapIsRefusedBeforeItIsRead) {
  test::TempDir dir;
  test::WriteBytes(dir / "a.dat", std::string(1000, 'x'));
  // The cap is inclusive: 1000 bytes pass a cap of 1000 and are refused at 999.
  EXPECT_EQ(ReadWholeFile(dir / "a.dat", 1000).size(), 1000u);
  try {
    ReadWholeFile(dir / "a.dat", 999);
    ADD_FAILURE();
  } catch (const FileOpenError& e) {
    EXPECT_EQ(e.what(), "Cannot open file " + (dir / "a.dat").string() +
                            ": it is larger than 999 bytes, more than any file of the program holds");
  }
  // The default cap: sparse, so the file costs nothing to make.
  fs::resize_file(dir / "a.dat", kFileSizeCap + 1);
  EXPECT_THROW(ReadWholeFile(dir / "a.dat"), FileOpenError);
}

TEST(FileReadProblem, ATableFileOfTooManyLinesOrCellsIsRefusedWithItsLine) {
  test::TempDir dir;
  Table table = Table(2, 2);
  // A marker in a small table. Finding it and the two rows unchanged after each refused load shows
  // that a failed load leaves the caller's table alone.
  table.SetCell(0, 0, "keep");
  const struct {
    const char* name;
    std::string text;
    std::string error;
  } cases[] = {
      {"lines", std::string(kMaxTableRows + 1, '\n'),
       " line 65537: more lines than a table of the program has (over 65536)"},
      {"cells", [] {
         std::string line;
         for (int i = 0; i < 1100; ++i) line += "x\t";
         std::string text;
         for (int i = 0; i < 1000; ++i) text += line + "\r\n";
         return text;
       }(),
       " line 954: more cells with text than a table of the program has (over 1048576)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteBytes(dir / "a.dat", c.text);
    try {
      LoadTableFile(table, dir / "a.dat");
      ADD_FAILURE();
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.what(), (dir / "a.dat").string() + c.error);
    }
    EXPECT_EQ(table.Cell(0, 0), "keep");
    EXPECT_EQ(table.RowCount(), 2);
  }
  // Empty fields are free: a line of a million TABs is read.
  test::WriteBytes(dir / "a.dat", std::string(1000000, '\t') + "\r\n");
  EXPECT_NO_THROW(LoadTableFile(table, dir / "a.dat"));
}

}  // namespace
}  // namespace vexmora
