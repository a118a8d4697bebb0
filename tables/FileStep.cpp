/*
 * Swaps in new contents for a set of files as a unit, and completes or undoes such swaps after a
 * stop. ReplaceFilesTogether writes the new files, then a journal of their names, then renames;
 * FinishFileSteps later scans the folder for what remains. The two halves share nothing but names
 * on disk, so NewFileOf and JournalIn, which build them, and PidOf, which parses them, must change
 * together.
 */
#include "FileStep.h"

#include <algorithm>

#include "Errors.h"
#include "FileIo.h"
#include "TableFile.h"
#include "TextCodec.h"

namespace vexmora {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNewEnding = ".vexmora-new";
constexpr std::string_view kJournalEnding = ".vexmora-step";

fs::path NewFileOf(const fs::path& target, long pid) {
  return HiddenNameBeside(target, "." + std::to_string(pid) + std::string(kNewEnding));
}

fs::path JournalIn(const fs::path& folder, long pid) {
  return folder / ("." + std::to_string(pid) + std::string(kJournalEnding));
}

// The process id before `ending` in ".<...>.<pid><ending>", or 0 for any other name.
long PidOf(const std::string& name, std::string_view ending) {
  if (name.size() <= ending.size() + 2 || name.front() != '.' || !name.ends_with(ending)) return 0;
  const std::string stem = name.substr(0, name.size() - ending.size());
  // ".Data2.dat.4711.vexmora-new" leaves the stem ".Data2.dat.4711" and so "4711"; in a journal's
  // name the leading dot is itself the last one.
  const std::string pid = stem.substr(stem.rfind('.') + 1);
  // Nine digits at most keep std::stol in range even where long has 32 bits.
  if (pid.empty() || pid.size() > 9 || !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::stol(pid);
}

// A step of another process that is still running is its own business.
bool Abandoned(long pid) { return pid != 0 && (pid == ProcessId() || !ProcessRuns(pid)); }

}  // namespace

void ReplaceFilesTogether(const std::vector<FileReplacement>& files, const StepWatch& watch) {
  if (files.empty()) return;
  const fs::path folder = files.front().target.parent_path();
  const long pid = ProcessId();
  std::error_code ec;
  std::string journal;
  try {
    for (const FileReplacement& f : files) {
      // The journal holds bare file names, so a target in another folder could not be found again
      // from it.
      if (f.target.parent_path() != folder || fs::is_directory(f.target, ec)) throw FileCreateError(PathText(f.target));
      WriteFileReplacing(NewFileOf(f.target, pid), f.bytes);
      journal += PathText(f.target.filename()) + "\r\n";
    }
    if (watch) watch(-1);
    WriteFileReplacing(JournalIn(folder, pid), journal);
  } catch (...) {
    for (const FileReplacement& f : files) fs::remove(NewFileOf(f.target, pid), ec);
    throw;
  }
  // From here on the step is done: a rename that fails is left to the next start.
  int renamed = 0;
  if (watch) watch(renamed);
  for (const FileReplacement& f : files) {
    const fs::path fresh = NewFileOf(f.target, pid);
    // The new file was created under its own name, so it takes over the target's permissions
    // before replacing it.
    if (auto old = fs::status(f.target, ec); !ec && fs::exists(old)) fs::permissions(fresh, old.permissions(), ec);
    fs::rename(fresh, f.target, ec);
    if (ec) throw FileCreateError(PathText(f.target));
    if (watch) watch(++renamed);
  }
  // Last, since new files without a journal are deleted at the next start instead of renamed.
  fs::remove(JournalIn(folder, pid), ec);
}

// This process's own id counts as abandoned, so this must not run while ReplaceFilesTogether is at
// work in the same folder.
std::vector<fs::path> FinishFileSteps(const fs::path& folder) {
  std::vector<fs::path> finished;
  std::vector<fs::path> journals, newFiles;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = PathText(it->path().filename());
    if (Abandoned(PidOf(name, kJournalEnding))) journals.push_back(it->path());
    if (Abandoned(PidOf(name, kNewEnding))) newFiles.push_back(it->path());
  }
  for (const fs::path& journal : journals) {
    // The new files carry the id of the process that wrote them, not of this one.
    const long pid = PidOf(PathText(journal.filename()), kJournalEnding);
    std::string text;
    try {
      text = ReadWholeFile(journal);
    } catch (const Error&) {
      continue;
    }
    // With three names and a stop after the first rename, the first is skipped and the other two
    // are renamed and returned.
    for (std::string_view name : SplitTextLines(text)) {
      const fs::path target = folder / PathFromText(name);
      std::error_code fileEc;
      if (!fs::exists(NewFileOf(target, pid), fileEc)) continue;  // renamed before the stop
      fs::rename(NewFileOf(target, pid), target, fileEc);
      if (!fileEc) finished.push_back(target);
    }
    fs::remove(journal, ec);
  }
  // What is left had no journal: the step never counted as done.
  for (const fs::path& file : newFiles) fs::remove(file, ec);
  return finished;
}

}  // namespace vexmora
