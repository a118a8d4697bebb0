/*
 * Makes the user's folder where needed, then tries to lock it under the editor's name; a refusal
 * becomes an error box and an empty result.
 */
#include "DataFolderClaim.h"

namespace vexmora {

std::optional<DataFolderLock> ClaimDataFolder(const ProgramFolders& folders, Dialogs& dialogs) {
  std::error_code ec;
  // A folder that already exists is no error, and a failure to make one does not throw, so Take is
  // tried either way.
  std::filesystem::create_directories(folders.UserDir, ec);
  LockHolder holder;
  std::optional<DataFolderLock> lock = DataFolderLock::Take(folders.UserDir, kEditorLockName, holder);
  if (!lock)
    dialogs.ShowError(FolderInUseText(folders.UserDir, holder) +
                          "\nOne editor at a time can use a data folder: two would each save the history of sounds "
                          "and the learn table over the other's.\nThis editor does not start; use the one that runs. "
                          "The folder is free again when it closes.",
                      MessageText::FileSystem);
  return lock;
}

}  // namespace vexmora
