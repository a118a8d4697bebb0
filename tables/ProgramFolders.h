#pragma once
// Where the program's files live. A program folder the user may write to (a portable folder,
// the build folder) holds everything, as it always did. An installed program's folder is
// read-only: the user's folders (mySounds, myRandom, myCleanup, SyxData) and the tables the
// user changed live in the user's data folder instead, and the shipped Data/ is only read.

#include <filesystem>
#include <string_view>
#include <utility>

namespace vexmora {

// The folders a data name is resolved below (ResolveDataPath).
struct ProgramFolders {
  ProgramFolders() = default;
  // Everything below one folder: the portable layout, and what tests and tools given a folder use.
  ProgramFolders(const std::filesystem::path& folder) : ProgramDir(folder), UserDir(folder) {}  // NOLINT: implicit
  ProgramFolders(std::filesystem::path program, std::filesystem::path user)
      : ProgramDir(std::move(program)), UserDir(std::move(user)) {}

  std::filesystem::path ProgramDir;  // the executable's folder, with the shipped Data/
  std::filesystem::path UserDir;     // mySounds, myRandom, myCleanup, SyxData and the changed Data/

  bool Portable() const { return UserDir == ProgramDir; }
};

// The user's data folder for the program: $XDG_DATA_HOME/vexmora (by default
// ~/.local/share/vexmora); %LOCALAPPDATA%\vexmora on Windows, ~/Library/Application Support/vexmora
// on macOS. Empty when the environment names no home at all.
std::filesystem::path UserDataFolder();

// Whether a file can be made in `folder`, found by making one: permission bits say nothing about
// read-only mounts, ACLs or a Windows "Program Files".
bool FolderIsWritable(const std::filesystem::path& folder);

// The folders of a program in `programDir`: portable when it is writable, else the user's data
// folder `userData` (empty: none could be found, and the user's folders stay beside the program,
// where saving will say what failed).
ProgramFolders ChooseProgramFolders(const std::filesystem::path& programDir, bool programWritable,
                                    const std::filesystem::path& userData);
// The folders of the program running from `programDir`, as the editor and its tools find them.
ProgramFolders FoldersOfProgramIn(const std::filesystem::path& programDir);
// Makes the user's four folders where they are missing (the editor's first start). Throws
// FileCreateError naming the first that cannot be made.
void MakeUserFolders(const ProgramFolders& folders);

// The four folders of the user's files, as data names.
inline constexpr const char* kUserFolders[] = {"mySounds\\", "myRandom\\", "myCleanup\\", "SyxData\\"};

// The tables of the data folder as the program reads them: a file the user changed (in the
// user's Data/) in place of the shipped one, the shipped one otherwise.
struct DataFiles {
  std::filesystem::path shipped;  // the shipped Data/
  std::filesystem::path changed;  // the user's Data/; the same folder as `shipped` when portable
  // False once the user's copies failed the data check: the shipped set is read whole instead,
  // and changes are still written to `changed`.
  bool readChanged = true;

  // The file the program reads for `name` ("Data2.dat"), matched without regard to case.
  std::filesystem::path File(std::string_view name) const;
  // Whether the user's copy of `name` is the one read.
  bool IsChanged(std::string_view name) const;
  // Where a changed table is written: `changed`/`name`.
  std::filesystem::path Target(std::string_view name) const;
};

// The data files of the program's folders.
DataFiles DataFilesOf(const ProgramFolders& folders);
// One data folder holding every file, changed in place (a tool's --data DIR, the tests).
DataFiles DataFilesIn(const std::filesystem::path& dataFolder);

}  // namespace vexmora
