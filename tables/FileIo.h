#pragma once
// Whole-file reading and replacing writes, shared by every file the program keeps.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "Errors.h"
#include "TextCodec.h"

namespace vexmora {

// The most any file of the program holds: its tables are some 20 kB, a sound file 1 kB, and a
// file beyond this is some other file, refused before it is read rather than held in memory.
inline constexpr size_t kFileSizeCap = size_t{16} << 20;
// The history keeps up to 100000 sounds (and the starred ones), some 1.5 kB each.
inline constexpr size_t kHistorySizeCap = size_t{256} << 20;

// Why `path` cannot be read as a file, in the words of the error that says so ("it does not
// exist", "it is a folder", "it cannot be read: permission denied", "it is a loop of symbolic
// links", ...), or empty when nothing stands in the way. Every reader of the program words its
// refusal through this one place.
std::string FileReadProblem(const std::filesystem::path& path);

// Reads the file in blocks, handing each to `take` until it returns false or the file ends.
// FileOpenError ("Cannot open file <path>: <why>") when it cannot be opened or read, or holds
// more than `cap` bytes: then no block beyond the cap is handed on.
void ReadFileInBlocks(const std::filesystem::path& path, size_t cap,
                      const std::function<bool(std::string_view)>& take);

// Runs `work` on what was read from `path`: an error of the program that does not name a file
// already is said as "<path>: <error>", so that every refusal of a file names it.
template <typename Work>
auto NamingFile(const std::filesystem::path& path, Work&& work) {
  try {
    return work();
  } catch (const FileError&) {
    throw;
  } catch (const Error& e) {
    throw FileError(PathText(path) + ": " + e.what());
  }
}

// Reads the whole file; FileOpenError as ReadFileInBlocks.
std::string ReadWholeFile(const std::filesystem::path& path, size_t cap = kFileSizeCap);

// Writes bytes to a temporary file in the same folder and renames it over `path`, so a
// failed write leaves any old file whole. A symbolic link is followed: the file it names is
// replaced and the link stays. FileCreateError if the file cannot be created,
// StreamWriteError if writing fails part-way.
void WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes);

// "<folder>/.<name><ending>" for `path` "<folder>/<name>", the hidden name of a file that stands
// in for it a while, and "<path><ending>": built from the path's own text, as a name the narrow
// code page cannot hold (Windows) would not survive a trip through std::string.
std::filesystem::path HiddenNameBeside(const std::filesystem::path& path, std::string_view ending);
std::filesystem::path WithEnding(const std::filesystem::path& path, std::string_view ending);

// This process's id, as the names of temporary files carry it.
long ProcessId();
// Whether process `pid` still runs (one that may not be looked at counts as running).
bool ProcessRuns(long pid);
// What tells process `pid` from a later one given the same id: when it started (with the
// machine's boot, where the system numbers starts from it). Empty where it cannot be known.
std::string ProcessStartMark(long pid);

// Writes the bytes to the open file and makes them last (flushed and synced to the disk); false
// when any of it failed. The file stays open.
bool WriteAndSync(std::FILE* f, std::string_view bytes);

// Removes the temporary files that saves of this program left in `folder` when they were
// killed before their rename: those of a process that no longer runs (or of this one, which
// is saving nothing while it starts) and any older than an hour. Failures are ignored.
void RemoveLeftoverSaves(const std::filesystem::path& folder);

}  // namespace vexmora
