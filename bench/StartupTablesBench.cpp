// Start-up work on the tables: load a definition table of 600 rows and option lists of 40
// columns from their files, then build the edit table from them; and the same definition
// table with one line of nothing but TABs in its middle, which must cost what it holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ParameterTables.h"
#include "PeakMemory.h"
#include "TableFile.h"

namespace {

using namespace vexmora;

// Each line has eleven cells, each ended by a TAB, in the header's order. Row 1 and each twentieth
// after it is a group: its Type, High and Low stay empty, and "c" and a colour land under Add1 and
// Add2. Being a group wins over being an option, as in row 21.
std::string DefinitionText(int rows) {
  std::string text = "Nr.\tName\tType\tHigh\tLow\t1\t2\t3\tAdd1\tAdd2\tAdd3\t\r\n";
  for (int r = 1; r <= rows; ++r) {
    const bool group = r % 20 == 1;
    const bool option = r % 3 == 0;
    text += std::to_string(r) + "\t" + (group ? "Group " : "Parameter ") + std::to_string(r) + "\t";
    if (group) {
      text += "\t\t\t\t\t\tc\t$00ADB3B4\t\t";
    } else {
      // Only an option row fills Add1, with a list number from 0 to 39 that stays within the 40
      // columns of OptionText. Row 42 gets address 1042, list 2 and 18 under Add3.
      text += std::string(option ? "opt\t9\t0\t" : "scl\t99\t-99\t") + "0000\t" + std::to_string(1000 + r) + "\t\t" +
              (option ? std::to_string(r % 40) : "") + "\t\t" + std::to_string(r % 25 + 1) + "\t";
    }
    text += "\r\n";
  }
  return text;
}

std::string OptionText(int cols, int rows) {
  std::string text;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) text += "Option " + std::to_string(c) + "." + std::to_string(r) + "\t";
    text += "\r\n";
  }
  return text;
}

struct Files {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "vexmora-bench";
  Files() {
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // load opens the file.
    std::ofstream(dir / "Data2.dat", std::ios::binary) << DefinitionText(600);
    std::ofstream(dir / "Data1.dat", std::ios::binary) << OptionText(40, 128);
  }
  ~Files() { std::filesystem::remove_all(dir); }
};

void LoadDefinitionsAndBuildEditTable(benchmark::State& state) {
  Files files;
  for (auto _ : state) {
    // Fresh tables in each pass keep a load from meeting rows of the pass before; making them is
    // part of the measured time.
    Table Datagrid = NewDefinitionTable(), OptGrid = NewOptionLists(), InputGrid = NewEditTable();
    LoadTableFile(Datagrid, files.dir / "Data2.dat");
    BuildEditRows(Datagrid, InputGrid);
    WriteRangeTextsAndColours(Datagrid, InputGrid);
    // The option lists are needed only by WriteInitialValues, so they must be loaded before it.
    LoadTableFile(OptGrid, files.dir / "Data1.dat");
    WriteInitialValues(Datagrid, OptGrid, InputGrid);
    benchmark::DoNotOptimize(InputGrid.Cell(EditCol::Selected, 600));
  }
}
BENCHMARK(LoadDefinitionsAndBuildEditTable)->Unit(benchmark::kMillisecond);

// peak_MB: how far the process's peak memory rose during the slowest-growing load.
void LoadDefinitionsWithALineOfTabs(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vexmora-bench-tabs.dat";
  std::string text = DefinitionText(600);
  // The leading line break makes the match the start of row 300, not the address 1300 or the name
  // "Parameter 300". Adding 2 skips that break, so the TABs form their own line between rows 299
  // and 300.
  text.insert(text.find("\r\n300\t") + 2, std::string(static_cast<size_t>(state.range(0)), '\t') + "\r\n");
  std::ofstream(file, std::ios::binary) << text;
  double peak = 0;
  for (auto _ : state) {
    // Made before the table, so that the table's own memory counts towards the rise.
    bench::PeakMemory memory;
    Table Datagrid = NewDefinitionTable();
    LoadTableFile(Datagrid, file);
    benchmark::DoNotOptimize(Datagrid.Cell(DefCol::Name, 600));
    peak = std::max(peak, memory.RiseMB());
  }
  state.counters["peak_MB"] = peak;
  state.counters["file_KB"] = static_cast<double>(text.size()) / 1024.0;
  std::filesystem::remove(file);
}
BENCHMARK(LoadDefinitionsWithALineOfTabs)->ArgName("tabs")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
