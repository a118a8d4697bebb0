#pragma once
// The random and clean-up lists the editor keeps between runs: written when it closes and taken
// at the next start in place of the shipped ones. They are list files as "Save Random" and
// "Save Cleanup" write them, in the user's myRandom and myCleanup, so they load by hand too.

#include <filesystem>
#include <optional>
#include <string>

#include "Errors.h"
#include "Table.h"

namespace vexmora {

inline constexpr const char* kKeptRandomListName = "Kept.rnd";
inline constexpr const char* kKeptCleanUpListName = "Kept.cln";

// myRandom/Kept.rnd and myCleanup/Kept.cln in the user's folder `userDir`.
std::filesystem::path KeptRandomListFile(const std::filesystem::path& userDir);
std::filesystem::path KeptCleanUpListFile(const std::filesystem::path& userDir);

// A kept list that could not be taken: what the reader said (the file and why), where the
// file went, and what the editor uses instead.
class KeptListError : public FileError {
 public:
  using FileError::FileError;
};

// The kept list at `path` as `read` reads a list file (ReadRandomListFile, ReadCleanUpListFile);
// none where there is no file. A file that cannot be read whole is set aside as <path>.bad, out
// of the way of the next save, and KeptListError says so, with `instead` ("the shipped random
// list") as what is used.
std::optional<Table> ReadKeptList(const std::filesystem::path& path, Table (*read)(const std::filesystem::path&),
                                  const std::string& instead);

// Writes the list for the next start through a temporary file, its folder made where missing.
void WriteKeptList(const Table& list, const std::filesystem::path& path);

}  // namespace vexmora
