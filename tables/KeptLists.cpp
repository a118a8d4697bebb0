/*
 * Stores the random and clean-up lists between runs and reads them back. ReadKeptList has three
 * outcomes: no file gives nullopt, a readable file gives its table, and a reader that throws Error
 * leads to a rename and a KeptListError.
 */
#include "KeptLists.h"

#include "ProgramPaths.h"
#include "TableFile.h"
#include "TextCodec.h"

namespace vexmora {

namespace fs = std::filesystem;

fs::path KeptRandomListFile(const fs::path& userDir) {
  return ResolveDataPath(userDir, "myRandom\\") / kKeptRandomListName;
}

fs::path KeptCleanUpListFile(const fs::path& userDir) {
  return ResolveDataPath(userDir, "myCleanup\\") / kKeptCleanUpListName;
}

std::optional<Table> ReadKeptList(const fs::path& path, Table (*read)(const fs::path&), const std::string& instead) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling link counts as present and goes on to
  // the reader.
  if (!fs::exists(fs::symlink_status(path, ec))) return std::nullopt;
  try {
    return read(path);
  } catch (const Error& e) {
    // Set aside, the file is neither taken half nor lost to the next save.
    fs::path aside = path;
    aside += ".bad";
    // This overload does not throw, so a failed rename only changes the wording of the message.
    fs::rename(path, aside, ec);
    const std::string where = ec ? "It stays as " + PathText(path) + " and is replaced when the editor closes"
                                 : "It was set aside as " + PathText(aside);
    throw KeptListError(std::string("The list kept from the last run was not taken: ") + e.what() + "\n" + where +
                        "; " + instead + " is used.");
  }
}

void WriteKeptList(const Table& list, const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  SaveTableFile(list, path);
}

}  // namespace vexmora
