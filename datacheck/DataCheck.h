#pragma once
// Checks a data folder against every rule the program relies on: the definition table, the
// option lists, the record layout, the full random list and the init sound. Whoever edits the
// tables runs it.

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramFolders.h"

namespace vexmora {

struct DataProblem {
  std::string file;  // "Data2.dat", "Record.dat", "All.rnd", ...
  int row = -1;      // the table row or file line, -1 for the whole file
  std::string column;
  std::string message;
  // "Data2.dat row 141 column Add1: ..."
  std::string Text() const;
};

// `folder` holds Data2.dat, Data1.dat, Record.dat, All.rnd and init.vxf, and Moved.dat where rows
// moved since the table's previous shape (names matched without regard to case).
std::vector<DataProblem> CheckDataFolder(const std::filesystem::path& folder);
// The same for the tables as the program reads them: the user's changed copies over the shipped.
std::vector<DataProblem> CheckDataFolder(const DataFiles& data);

// The files the check reads, each of which the user may have changed.
inline constexpr const char* kCheckedDataFiles[] = {"Data2.dat", "Data1.dat", "Record.dat",
                                                     "All.rnd",   "init.vxf",  "Moved.dat"};
// Those of them read from the user's copies.
std::vector<std::string> ChangedDataFiles(const DataFiles& data);

// The first `shown` problems, a line each after a line break, and how many more there are.
std::string ProblemsText(const std::vector<DataProblem>& problems, size_t shown);

// "The tables in <folder> do not pass the data check:" and the first problems: what the editor
// and the companion say before they read tables that fail it.
std::string TablesFailText(const DataFiles& data, const std::vector<DataProblem>& problems);
inline constexpr size_t kProblemsSaid = 8;

// The data folder a program folder or a data folder names: the one that holds Data2.dat.
std::filesystem::path FindDataFolder(const std::filesystem::path& folder);

}  // namespace vexmora
