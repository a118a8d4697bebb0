#include "StandInSetup.h"

#include <string>
#include <utility>
#include <vector>

#include "Errors.h"
#include "IntegerText.h"
#include "ProgramPaths.h"
#include "RecordValues.h"
#include "SoundFile.h"
#include "StartupFiles.h"
#include "SyxFile.h"
#include "TextCodec.h"

namespace vexmora {

namespace fs = std::filesystem;

namespace {

bool IsValueRow(const Table& Datagrid, int r) { return IsOptionRow(Datagrid, r) || IsScalarRow(Datagrid, r); }

// The stand-in reads every value row's range and option list at each use; a cell that is no
// number, and a range upside down, are reported now, with the file, line and column.
void CheckNumbers(const Table& Datagrid, const fs::path& path) {
  RunNamingCells({{Datagrid, path, kDefinitionHeader}}, [&] {
    for (int r = 1; r <= ParameterCount(Datagrid); ++r) {
      if (!IsValueRow(Datagrid, r)) continue;
      if (ReadIntegerCell(Datagrid, DefCol::Low, r) > ReadIntegerCell(Datagrid, DefCol::High, r))
        throw DataFileError(PathText(path), r + 1LL, kDefinitionHeader[DefCol::Low], "is above High");
      if (IsOptionRow(Datagrid, r)) OptionListOf(Datagrid, r);
    }
  });
}

// Every value row has its address in the address table, on the row of the same number and
// name, and no two rows share one.
void CheckAddresses(const Table& Datagrid, const Table& AddressGrid, const fs::path& path) {
  std::map<std::pair<int32_t, int32_t>, int> rowAt;
  for (int r = 1; r <= ParameterCount(Datagrid); ++r) {
    if (!IsValueRow(Datagrid, r)) continue;
    const std::string& name = Datagrid.Cell(DefCol::Name, r);
    if (AddressGrid.Cell(DefCol::Name, r) != name)
      throw DataFileError(PathText(path), r + 1LL, kDefinitionHeader[DefCol::Name],
                          "must be " + QuotedText(name, '"') + ", as on Data2.dat row " + std::to_string(r));
    for (int col : {DefCol::Address1, DefCol::Address2}) {
      const std::string problem = AddressCellProblem(AddressGrid.Cell(col, r));
      if (!problem.empty()) throw DataFileError(PathText(path), r + 1LL, kDefinitionHeader[col], problem);
    }
    const auto [seen, fresh] = rowAt.emplace(std::make_pair(ReadHexCell(AddressGrid.Cell(DefCol::Address1, r)),
                                                            ReadHexCell(AddressGrid.Cell(DefCol::Address2, r))),
                                             r);
    if (!fresh)
      throw DataFileError(PathText(path), r + 1LL, kDefinitionHeader[DefCol::Address1],
                          "the same address as row " + std::to_string(seen->second));
  }
}

// The init sound's values go into the record where the layout places them and beside it
// elsewhere; its description is the program name.
void ReadInitSound(StandInSetup& setup, const fs::path& path, const fs::path& definitions) {
  Table InputGrid = NewEditTable();
  BuildEditRows(setup.Datagrid, InputGrid);
  RunNamingCells({{setup.Datagrid, definitions, kDefinitionHeader}},
                 [&] { WriteRangeTextsAndColours(setup.Datagrid, InputGrid); });
  const std::vector<std::string> lines = ReadSoundLines(path);
  try {
    CheckSoundLines(lines, setup.Datagrid, InputGrid);
  } catch (const SoundLineError& e) {
    throw FileError(PathText(path) + ": " + e.what());
  }
  const int n = ParameterCount(setup.Datagrid);
  RowValues values(static_cast<size_t>(n) + 1);
  size_t line = 1;
  for (int r : SoundLineRows(InputGrid)) {
    int32_t value = 0;
    if (!TryReadInteger(lines[line++], value) || !IsValueRow(setup.Datagrid, r)) continue;
    const RecordField* field = setup.layout.ForRow(r);
    if (field && field->InRecord())
      values[static_cast<size_t>(r)] = value;
    else
      setup.held[r] = value;
  }
  EncodeRecord(values, setup.layout, setup.initSound);
  WriteProgramName(setup.initSound, line + 1 < lines.size() ? lines[line + 1] : "");
}

}  // namespace

StandInSetup LoadStandInSetup(const DataFiles& data, const std::optional<fs::path>& addresses,
                              const std::optional<fs::path>& dump) {
  StandInSetup setup;
  const fs::path definitions = data.File("Data2.dat");
  LoadDefinitionTable(setup.Datagrid, definitions);
  CheckNumbers(setup.Datagrid, definitions);
  LoadOptionLists(setup.OptGrid, data.File("Data1.dat"));
  setup.layout = LoadRecordLayout(data.File("Record.dat"), setup.Datagrid);
  if (addresses)
    LoadDefinitionTable(setup.AddressGrid, *addresses);
  else
    setup.AddressGrid = setup.Datagrid;
  CheckAddresses(setup.Datagrid, setup.AddressGrid, addresses.value_or(definitions));
  ReadInitSound(setup, data.File("init.vxf"), definitions);
  setup.initial = dump ? ReadSyxFile(*dump).record : setup.initSound;
  return setup;
}

}  // namespace vexmora
