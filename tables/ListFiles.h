#pragma once
// The lists the user loads from files: random lists, clean-up lists and capture tables. Each is
// read whole into a table of its own and checked there; only a list that passes replaces the
// live one, so a file that fails changes nothing, and a loaded list is the file's list.

#include <cstdint>
#include <filesystem>

#include "Table.h"

namespace vexmora {

// The largest list file that is read. The full random list is 17 KB and a capture table of
// every parameter about 30 KB; a file past this is not a list, and reading it would cost many
// times its size.
inline constexpr std::uintmax_t kListFileLimit = 1024 * 1024;

// myRandom/*.rnd: the random list's header on line 1, a whole number or nothing in every
// "Number". The list ends with a blank row, as the commands expect, where the file's last row
// holds text. Errors name the file, and the line where there is one.
Table ReadRandomListFile(const std::filesystem::path& path);

// myCleanup/*.cln: the clean-up list's header on line 1, a whole number or nothing in every
// "Number"; a blank row at the end as for the random list.
Table ReadCleanUpListFile(const std::filesystem::path& path);

// SyxData/*.sdt, or a copy of Data2.dat: the definition table's header on line 1. The capture
// table's own columns follow where the file has none.
Table ReadCaptureTableFile(const std::filesystem::path& path);

}  // namespace vexmora
