/*
 * Decides where the user's files live and which copy of a data table is read. FoldersOfProgramIn
 * tries to write in the program's folder and passes the answer, with UserDataFolder, to
 * ChooseProgramFolders; MakeUserFolders and DataFilesOf work from the resulting pair. DataFiles
 * looks at the disk on each lookup, so a changed table counts as soon as it exists, provided
 * readChanged is set.
 */
#include "ProgramFolders.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "Errors.h"
#include "ProgramPaths.h"
#include "TextCodec.h"

namespace vexmora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "vexmora";

// An environment variable as a path; empty when unset or empty.
fs::path EnvironmentPath(const char* name) {
#ifdef _WIN32
  // Widening char by char is right for ASCII names, which the callers here pass.
  const std::wstring wide(name, name + std::char_traits<char>::length(name));
  const wchar_t* value = _wgetenv(wide.c_str());
#else
  const char* value = std::getenv(name);
#endif
  return value && *value ? fs::path(value) : fs::path();
}

}  // namespace

fs::path UserDataFolder() {
#if defined(_WIN32)
  const fs::path base = EnvironmentPath("LOCALAPPDATA");
#elif defined(__APPLE__)
  const fs::path home = EnvironmentPath("HOME");
  const fs::path base = home.empty() ? fs::path() : home / "Library" / "Application Support";
#else
  // The XDG base directories want an absolute path; a relative one is to be ignored.
  fs::path base = EnvironmentPath("XDG_DATA_HOME");
  // An empty path is not absolute either, so an unset variable also takes the default below HOME.
  if (!base.is_absolute()) {
    const fs::path home = EnvironmentPath("HOME");
    base = home.empty() ? fs::path() : home / ".local" / "share";
  }
#endif
  return base.empty() ? fs::path() : base / kFolderName;
}

bool FolderIsWritable(const fs::path& folder) {
  std::random_device random;
  const fs::path probe = folder / (".vexmora-write-test-" + std::to_string(random()));
  std::error_code ec;
  // A file that already has the probe's name is left alone, since opening it would empty it and
  // the removal would delete it.
  if (fs::exists(probe, ec)) return false;
  bool made = false;
  {
    std::ofstream file(probe, std::ios::binary);
    made = file.is_open();
  }
  // The inner block has closed the stream by now; Windows would refuse to remove a file still
  // open.
  if (made) fs::remove(probe, ec);
  return made;
}

ProgramFolders ChooseProgramFolders(const fs::path& programDir, bool programWritable, const fs::path& userData) {
  if (programWritable || userData.empty()) return ProgramFolders(programDir);
  return {programDir, userData};
}

void MakeUserFolders(const ProgramFolders& folders) {
  for (const char* folder : kUserFolders) {
    const fs::path path = ResolveDataPath(folders.UserDir, folder);
    std::error_code ec;
    fs::create_directories(path, ec);
    // The outcome is judged by whether the folder is there, not by the error from creating it, so
    // an existing folder passes.
    if (!fs::is_directory(path, ec)) throw FileCreateError(PathText(path));
  }
}

ProgramFolders FoldersOfProgramIn(const fs::path& programDir) {
  return ChooseProgramFolders(programDir, FolderIsWritable(programDir), UserDataFolder());
}

fs::path DataFiles::File(std::string_view name) const {
  const fs::path own = ResolveDataPath(changed, name);
  std::error_code ec;
  if (readChanged && changed != shipped && fs::is_regular_file(own, ec)) return own;
  return ResolveDataPath(shipped, name);
}

bool DataFiles::IsChanged(std::string_view name) const { return File(name) != ResolveDataPath(shipped, name); }

fs::path DataFiles::Target(std::string_view name) const { return ResolveDataPath(changed, name); }

DataFiles DataFilesOf(const ProgramFolders& folders) {
  return {ResolveDataPath(folders.ProgramDir, "Data\\"), ResolveDataPath(folders.UserDir, "Data\\")};
}

// With both folders equal, File goes straight to the shipped path and IsChanged is false for every
// name.
DataFiles DataFilesIn(const fs::path& dataFolder) { return {dataFolder, dataFolder}; }

}  // namespace vexmora
