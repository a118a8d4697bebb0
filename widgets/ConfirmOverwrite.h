#pragma once
// The question every save asks before it replaces a file.

#include <filesystem>

#include "Dialogs.h"

namespace vexmora {

// True when nothing is there to replace, or the user answers Yes to "Do you really want to
// overwrite <path>?".
bool ConfirmOverwrite(Dialogs& dialogs, const std::filesystem::path& path);

}  // namespace vexmora
