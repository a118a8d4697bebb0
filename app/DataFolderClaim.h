#pragma once
// The editor's claim on its data folder at start: one editor a folder, so that neither saves
// its history of sounds or learn table over the other's. A second editor on the same folder
// says which folder is in use and by which process, and does not start.

#include <optional>

#include "DataFolderLock.h"
#include "Dialogs.h"
#include "ProgramFolders.h"

namespace vexmora {

inline constexpr const char* kEditorLockName = "Vexmora Editor";

// The lock of the user's folder (made where it is missing), or nothing after the error box
// that says who holds it.
std::optional<DataFolderLock> ClaimDataFolder(const ProgramFolders& folders, Dialogs& dialogs);

}  // namespace vexmora
