#pragma once
// The tables of a data folder as the editor holds them after start-up: the definition table,
// the edit table built from it with its initial values, the option lists and the full random
// list. For the tools that work without the window; the window runs the steps one by one.

#include <filesystem>

#include "ListTables.h"
#include "ParameterTables.h"

namespace vexmora {

struct ProgramTables {
  Table defs = NewDefinitionTable();
  Table options = NewOptionLists();
  Table edit = NewEditTable();
  Table rnd = NewRandomList();
};

// `dataFolder` holds Data2.dat, Data1.dat and All.rnd (names matched without regard to case).
// The first failing step throws its error; one in a file names the file and the line.
ProgramTables LoadProgramTables(const std::filesystem::path& dataFolder);

}  // namespace vexmora
