#pragma once
// Whole-file reading and replacing writes, shared by every file the program keeps.

#include <filesystem>
#include <string>
#include <string_view>

namespace vexmora {

// Reads the whole file; FileOpenError("Cannot open file <path>") if it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

// Writes bytes to a temporary file in the same folder and renames it over `path`, so a
// failed write leaves any old file whole. A symbolic link is followed: the file it names is
// replaced and the link stays. FileCreateError if the file cannot be created,
// StreamWriteError if writing fails part-way.
void WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes);

// This process's id, as the names of temporary files carry it.
long ProcessId();
// Whether process `pid` still runs (one that may not be looked at counts as running).
bool ProcessRuns(long pid);

// Removes the temporary files that saves of this program left in `folder` when they were
// killed before their rename: those of a process that no longer runs (or of this one, which
// is saving nothing while it starts) and any older than an hour. Failures are ignored.
void RemoveLeftoverSaves(const std::filesystem::path& folder);

}  // namespace vexmora
