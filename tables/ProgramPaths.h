#pragma once
// Every file the program reads or writes lies below the executable's folder. Data names
// are written with backslashes ("Data\Data2.dat") and matched without regard to case, so
// "Data\" and "data\" are one folder on every platform.

#include <filesystem>
#include <string_view>

namespace vexmora {

// The folder of the running executable.
std::filesystem::path ExecutableDir();

// Resolves a relative data name below `programDir` one component at a time, each spelled as
// the folder's listing spells it, also where the file system ignores case: an exact name
// wins, else an entry that differs only in ASCII case, else the component as written (for
// files about to be created). Both '\' and '/' separate components.
std::filesystem::path ResolveDataPath(const std::filesystem::path& programDir, std::string_view name);

}  // namespace vexmora
