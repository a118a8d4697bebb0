#pragma once
// Replacing several files of one folder as one step: whatever stops the program part-way (a
// kill, a power cut), the next start finds every file new or every file as it was.
//
// How: the new files are written whole beside their targets first (".Data2.dat.<pid>.vexmora-new").
// Then a journal (".<pid>.vexmora-step") names them; it is itself written through a rename, so it
// exists whole or not at all, and from the moment it exists the step counts as done. The renames
// over the targets follow, then the journal goes. A start that finds the journal of a process
// that no longer runs does the renames left (the new files are whole, so finishing is safe);
// new files without a journal are from a step that never got that far and are removed, which
// leaves the old files.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vexmora {

struct FileReplacement {
  std::filesystem::path target;  // every target of one step lies in the same folder
  std::string bytes;
};

// Where a step stands, for the tests that stop it there: -1 once the new files are written and
// before the journal, then the number of targets renamed so far (0 as the journal exists).
using StepWatch = std::function<void(int renamed)>;

// Replaces the targets together. FileCreateError or StreamWriteError as a save gives them; a
// failure before the journal leaves every target as it was.
void ReplaceFilesTogether(const std::vector<FileReplacement>& files, const StepWatch& watch = {});

// Finishes the steps in `folder` that a stopped process left with their journal, and removes
// the new files of those that had none. Gives the targets it renamed; failures are ignored.
std::vector<std::filesystem::path> FinishFileSteps(const std::filesystem::path& folder);

}  // namespace vexmora
