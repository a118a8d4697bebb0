// A save writes a temporary file beside its target and renames it over the target. A save
// that is killed before the rename leaves the temporary file, which the next start removes;
// a target that is a symbolic link is followed, so the file it names is replaced.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>
#include <set>

#include "FileIo.h"
#include "MissingCapability.h"
#include "ProcessIds.h"
#include "StoppedSave.h"
#include "TableFile.h"
#include "TempDir.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;
using test::NamesIn;

#ifndef _WIN32
// Needs fork and the file-size limit of POSIX.
TEST(LeftoverSaves, ASaveKilledHalfWayLeavesATemporaryFileThatTheNextStartRemoves) {
  test::TempDir dir;
  const std::string old(3000, 'o');
  test::WriteBytes(dir / "list.rnd", old);
  Table big(4, 200);
  for (int r = 0; r < 200; ++r) big.SetCell(0, r, std::string(40, 'n'));

  // The file-size limit kills the saving process in the middle of its write.
  const test::EndedChild child = test::RunInChild([&] {
    rlimit none{0, 0}, small{1000, 1000};
    ::setrlimit(RLIMIT_CORE, &none);
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::signal(SIGXFSZ, SIG_DFL);
    SaveTableFile(big, dir / "list.rnd");
  });
  ASSERT_GT(child.pid, 0);
  ASSERT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == SIGXFSZ) << child.status;

  std::set<std::string> names = NamesIn(dir.path());
  ASSERT_EQ(names.size(), 2u);
  ASSERT_EQ(names.erase("list.rnd"), 1u);
  const std::string leftover = *names.begin();  // ".list.rnd.<pid>-<count>.vexmora-save"
  EXPECT_EQ(leftover.rfind(".list.rnd." + std::to_string(child.pid) + "-", 0), 0u) << leftover;
  EXPECT_TRUE(leftover.ends_with(".vexmora-save")) << leftover;
  EXPECT_EQ(fs::file_size(dir / leftover), 1000u);
  EXPECT_EQ(test::ReadBytes(dir / "list.rnd"), old);

  RemoveLeftoverSaves(dir.path());
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"list.rnd"});
}
#endif

std::string Text(std::u8string_view utf8) { return std::string(utf8.begin(), utf8.end()); }

TEST(LeftoverSaves, OnlyTheLeftoversOfProcessesThatAreGoneOrOfThisOneAreRemoved) {
  if (const std::string why = test::NoSystemProcess(); !why.empty()) GTEST_SKIP() << why;
  test::TempDir dir;
  const std::string dead = std::to_string(test::NoProcessId()), self = std::to_string(test::ThisProcessId());
  const std::string running = std::to_string(test::SystemProcessId());
  const struct {
    std::string name;
    bool removed;
    bool old = false;  // last written two hours ago
  } cases[] = {
      {".list.rnd." + dead + "-0.vexmora-save", true},
      {".Sound 1.vxf." + dead + "-12.vexmora-save", true},
      {".list.rnd." + self + "-3.vexmora-save", true},
      {".list.rnd." + running + "-0.vexmora-save", false},  // a process that runs may be saving right now
      {".cln." + running + "-1.vexmora-save", true, true},  // but not for hours
      {"list.rnd", false},
      {".list.rnd", false},
      {"list.rnd." + dead + "-0.vexmora-save", false},
      {".list.rnd.vexmora-save", false},
      {".list.rnd." + dead + "x-0.vexmora-save", false},
      {".list.rnd." + dead + "-.vexmora-save", false},
      {".list.rnd.tmp-" + dead + "-0", false},
      // Names outside the code page, among them a file of the user's.
      {Text(u8".Звук.vxf.") + dead + "-0.vexmora-save", true},
      {Text(u8".Müller 🎹.vxf.") + self + "-4.vexmora-save", true},
      {Text(u8"Звук.vxf"), false},
  };
  // Names in file-system text (UTF-8).
  const auto file = [&](const std::string& name) { return dir.path() / PathFromText(name); };
  for (const auto& c : cases) {
    test::WriteBytes(file(c.name), "x");
    if (c.old) fs::last_write_time(file(c.name), fs::file_time_type::clock::now() - std::chrono::hours(2));
  }
  RemoveLeftoverSaves(dir.path());
  for (const auto& c : cases) EXPECT_EQ(!fs::exists(file(c.name)), c.removed) << c.name;

  RemoveLeftoverSaves(dir / "no such folder");  // nothing to do, and no error
}

TEST(LeftoverSaves, SavingOverASymbolicLinkReplacesTheFileItNames) {
  struct LinkCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link, what it names
    std::string real;                                        // the file that the save must write
  };
  const std::vector<LinkCase> cases = {
      {"beside it", {{"mySounds/link.vxf", "real.vxf"}}, "mySounds/real.vxf"},
      {"in another folder", {{"mySounds/link.vxf", "../elsewhere/real.vxf"}}, "elsewhere/real.vxf"},
      {"a link to a link",
       {{"mySounds/link.vxf", "second.vxf"}, {"mySounds/second.vxf", "../elsewhere/real.vxf"}},
       "elsewhere/real.vxf"},
      {"a link to a file not there yet", {{"mySounds/link.vxf", "../elsewhere/new.vxf"}}, "elsewhere/new.vxf"},
  };
  {
    test::TempDir probe;
    if (const std::string why = test::NoSymbolicLinks(probe.path()); !why.empty()) GTEST_SKIP() << why;
  }
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    fs::create_directories(dir / "mySounds");
    fs::create_directories(dir / "elsewhere");
    if (c.real.find("new") == std::string::npos) test::WriteBytes(dir / c.real, "old sound");
    for (const auto& [link, target] : c.links) fs::create_symlink(target, dir / link);

    WriteFileReplacing(dir / "mySounds/link.vxf", "new sound");
    EXPECT_EQ(test::ReadBytes(dir / c.real), "new sound");
    for (const auto& [link, target] : c.links) {
      ASSERT_TRUE(fs::is_symlink(dir / link)) << link;
      EXPECT_EQ(fs::read_symlink(dir / link), target);
    }
    EXPECT_EQ(NamesIn(dir / "mySounds").size() + NamesIn(dir / "elsewhere").size(), c.links.size() + 1)
        << "no temporary file is left";
  }

  // An absolute link, saved as a table.
  test::TempDir dir;
  test::WriteBytes(dir / "real.rnd", "old");
  fs::create_symlink(dir / "real.rnd", dir / "link.rnd");
  Table t(1, 1);
  t.SetCell(0, 0, "n");
  SaveTableFile(t, dir / "link.rnd");
  EXPECT_EQ(test::ReadBytes(dir / "real.rnd"), "n\t\r\n");
  EXPECT_TRUE(fs::is_symlink(dir / "link.rnd"));
}

}  // namespace
}  // namespace vexmora
