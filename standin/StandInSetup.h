#pragma once
// What the stand-in instrument is made of: the parameters (the definition table and the
// option lists), the addresses it answers to, the record layout, and its first programs.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

#include "ListTables.h"
#include "ParameterTables.h"
#include "ProgramFolders.h"
#include "ProgramDump.h"
#include "RecordLayout.h"
#include "Table.h"

namespace vexmora {

struct StandInSetup {
  // The parameters: names, types, ranges and option lists.
  Table Datagrid = NewDefinitionTable();
  Table OptGrid = NewOptionLists();
  // The instrument's own addresses: columns "1" and "2" of row r address parameter r. The
  // definition table itself, or a copy of it with other addresses.
  Table AddressGrid = NewDefinitionTable();
  RecordLayout layout;
  // The first edit buffer: the init sound, or the record of a dump file.
  ProgramRecord initial{};
  // Program 0, the init sound.
  ProgramRecord initSound{};
  // The init sound's values of the rows outside the record, which the stand-in holds beside it.
  std::map<int, int32_t> held;
};

// Loads Data2.dat, Data1.dat, Record.dat and init.vxf of a data folder; `addresses` names
// another address table (a copy of Data2.dat with other addresses), `dump` a .syx file whose
// first current program dump is the first edit buffer. A file that cannot be read or does not
// fit throws the program's error with the file and, where the file has lines, the line.
StandInSetup LoadStandInSetup(const DataFiles& data, const std::optional<std::filesystem::path>& addresses,
                              const std::optional<std::filesystem::path>& dump);
inline StandInSetup LoadStandInSetup(const std::filesystem::path& dataFolder,
                                     const std::optional<std::filesystem::path>& addresses,
                                     const std::optional<std::filesystem::path>& dump) {
  return LoadStandInSetup(DataFilesIn(dataFolder), addresses, dump);
}

}  // namespace vexmora
