// Where the files are: beside a program whose folder is writable, in the user's data folder
// when it is not; and which copy of a table is read, the user's or the shipped one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ProgramFolders.h"
#include "TempDir.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;

// The first three flags set up the folders, and the last two say what is expected of them.
struct FolderCase {
  const char* what;
  bool programWritable;
  bool userFolderExists;
  bool userCopy;  // a Data2.dat of the user's own
  bool portable;
  bool readsUserCopy;
};

TEST(ProgramFolders, TheRulesOfWhereTheFilesAre) {
  const FolderCase cases[] = {
      {"a writable program folder keeps everything beside the program", true, false, false, true, false},
      {"a writable program folder ignores a user folder that exists", true, true, true, true, false},
      {"a read-only program folder makes the user's folders", false, false, false, false, false},
      {"a read-only program folder keeps an existing user folder as it is", false, true, false, false, false},
      {"the user's copy of a table is read in place of the shipped one", false, true, true, false, true},
  };
  // Each case gets fresh folders, so a user copy written for one case cannot be found by the next.
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const fs::path program = dir / "opt", user = dir / "share";
    test::WriteBytes(program / "Data" / "Data2.dat", "shipped");
    test::WriteBytes(program / "Data" / "Data1.dat", "shipped lists");
    // Without these two writes the user folder does not exist yet, and MakeUserFolders has to make
    // it from nothing.
    if (c.userFolderExists) test::WriteBytes(user / "mySounds" / "pad.vxf", "mine");
    if (c.userCopy) test::WriteBytes(user / "Data" / "Data2.dat", "learnt");

    // Whether the program folder is writable is passed in as a flag, so no case depends on real
    // permissions.
    const ProgramFolders folders = ChooseProgramFolders(program, c.programWritable, user);
    EXPECT_EQ(folders.Portable(), c.portable);
    EXPECT_EQ(folders.ProgramDir, program);
    EXPECT_EQ(folders.UserDir, c.portable ? program : user);
    if (!folders.Portable()) {
      // Called only when the files live apart from the program; a portable setup has the program
      // folder as its UserDir.
      MakeUserFolders(folders);
      for (const char* name : {"mySounds", "myRandom", "myCleanup", "SyxData"}) EXPECT_TRUE(fs::is_directory(user / name));
    }
    // Making the folders must not touch a sound that is already there.
    if (c.userFolderExists) {
      EXPECT_EQ(test::ReadBytes(user / "mySounds" / "pad.vxf"), "mine");
    }

    const DataFiles data = DataFilesOf(folders);
    // The name is asked for in another case and must come back as the file is spelled on disk. The
    // user's copy is read only if it exists and the program folder is not writable.
    EXPECT_EQ(data.File("data2.DAT"), (c.readsUserCopy ? user : program) / "Data" / "Data2.dat");
    EXPECT_EQ(data.IsChanged("Data2.dat"), c.readsUserCopy);
    EXPECT_EQ(data.File("Data1.dat"), program / "Data" / "Data1.dat");
    // Target is where a changed table goes, so it names the user folder even while no copy is
    // there and File still gives the shipped table.
    EXPECT_EQ(data.Target("Data2.dat"), (c.portable ? program : user) / "Data" / "Data2.dat");
    // Works on a copy, so data keeps its own flag. With readChanged off, the shipped table is read
    // even where a user copy exists.
    DataFiles shippedOnly = data;
    shippedOnly.readChanged = false;
    EXPECT_EQ(shippedOnly.File("Data2.dat"), program / "Data" / "Data2.dat");
  }
}

TEST(ProgramFolders, WithoutAnyHomeTheFilesStayBesideTheProgram) {
  // An empty user folder leaves no other place, so the program folder is used although it is not
  // writable.
  const ProgramFolders folders = ChooseProgramFolders("/opt/vexmora", false, {});
  EXPECT_TRUE(folders.Portable());
}

TEST(ProgramFolders, AFolderIsWritableWhenAFileCanBeMadeThere) {
  test::TempDir dir;
  EXPECT_TRUE(FolderIsWritable(dir.path()));
  EXPECT_TRUE(fs::is_empty(dir.path())) << "the probe is removed";
  // The probe must not create the folder it asks about.
  EXPECT_FALSE(FolderIsWritable(dir / "missing"));
}

TEST(ProgramFolders, AUserFolderThatCannotBeMadeIsNamed) {
  test::TempDir dir;
  // A plain file now holds the name share, so no folder can be made below it. The message names
  // mySounds, the first folder that fails.
  test::WriteBytes(dir / "share", "a file where the folder should be");
  try {
    MakeUserFolders({dir / "opt", dir / "share"});
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + (dir / "share" / "mySounds").string());
  }
}

#ifdef __linux__
// The XDG base directory rules: an absolute XDG_DATA_HOME, else ~/.local/share.
TEST(ProgramFolders, TheUserDataFolderFollowsXdgDataHome) {
  const char* home = std::getenv("HOME");
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The values are copied before setenv, which may invalidate the pointers getenv gave. After that
  // the pointers serve only to tell whether a variable was set.
  const std::string savedHome = home ? home : "", savedXdg = xdg ? xdg : "";
  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_DATA_HOME", "/data/player", 1);
  EXPECT_EQ(UserDataFolder(), fs::path("/data/player/vexmora"));
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(UserDataFolder(), fs::path("/home/player/.local/share/vexmora"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(UserDataFolder(), fs::path("/home/player/.local/share/vexmora"));
  ::unsetenv("HOME");
  // With neither variable set the result is an empty path, the same input that keeps the files
  // beside the program in the test above.
  EXPECT_EQ(UserDataFolder(), fs::path());
  // Both variables are unset by now, so one that was missing at the start simply stays missing.
  if (home) ::setenv("HOME", savedHome.c_str(), 1);
  if (xdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}
#endif

}  // namespace
}  // namespace vexmora
