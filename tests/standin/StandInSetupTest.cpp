// What the stand-in starts from: the init sound or a dump file, and a missing or bad file
// reported with its file and line.
#include <gtest/gtest.h>

#include <functional>

#include "DataCopy.h"
#include "Errors.h"
#include "IntegerText.h"
#include "SoundFile.h"
#include "StandIn.h"
#include "SysExBytes.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Builds the path from the VEXMORA_DATA_DIR macro. The tests read this folder and write nothing to
// it; the table test that damages files does so in a test::DataCopy.
fs::path ShippedData() { return fs::path(VEXMORA_DATA_DIR) / "Data"; }

TEST(StandInSetup, TheFirstEditBufferHoldsTheInitSoundsValues) {
  const StandInSetup setup = LoadStandInSetup(ShippedData(), std::nullopt, std::nullopt);
  EXPECT_EQ(setup.initial, setup.initSound);
  EXPECT_EQ(ProgramName(setup.initial), "Init Sound");
  const std::vector<std::string> lines = ReadSoundLines(ShippedData() / "init.vxf");
  const StandIn standIn(setup, {});
  size_t line = 1, held = 0;
  for (int r = 1; r <= ParameterCount(setup.Datagrid); ++r) {
    if (IsGroupRow(setup.Datagrid, r)) continue;
    SCOPED_TRACE("row " + std::to_string(r));
    EXPECT_EQ(standIn.Value(r), ReadInteger(lines[line++]));
    // Counts the value rows that have no place in the program record. Their values cannot come
    // from the record, so the setup has to carry exactly that many in held.
    held += !setup.layout.ForRow(r)->InRecord();
  }
  EXPECT_EQ(setup.held.size(), held);
}

TEST(StandInSetup, ADumpFileGivesTheFirstEditBuffer) {
  test::TempDir dir;
  StandIn maker(LoadStandInSetup(ShippedData(), std::nullopt, std::nullopt), {});
  // Moves the maker off the init sound. Without this, a loader that ignored the dump file would
  // pass as well.
  maker.FrontPanel("program 9");
  const ProgramRecord record = maker.EditBuffer();
  // A file as a librarian saves it: other messages around a dump on channel 4.
  Bytes file = BuildDeviceInquiry();
  // The loader is given no channel, so it has to find this dump although it is on channel 4.
  const Bytes dump = BuildProgramDump(record, 4);
  file.insert(file.end(), dump.begin(), dump.end());
  const Bytes after = BuildProgramDumpRequest(4);
  file.insert(file.end(), after.begin(), after.end());
  test::WriteBytes(dir / "nine.syx", std::string(file.begin(), file.end()));

  const StandInSetup setup = LoadStandInSetup(ShippedData(), std::nullopt, dir / "nine.syx");
  EXPECT_EQ(setup.initial, record);
  StandIn standIn(setup, {});
  EXPECT_EQ(standIn.EditBuffer(), record);
  // Program 0 returns to initSound, not to the record from the file: the two are separate members
  // once a dump is given.
  standIn.FrontPanel("program 0");
  EXPECT_EQ(standIn.EditBuffer(), setup.initSound);
}

TEST(StandInSetup, AMissingOrBadFileIsReportedWithItsFileAndLine) {
  // spoil damages a fresh copy, then addresses and dump name files beside its data folder, nullptr
  // meaning that the argument is left out. The expected error is a function because the copy's
  // path is known only at run time.
  struct Case {
    const char* name;
    std::function<void(test::DataCopy&)> spoil;
    const char* addresses;  // a file beside the data folder, if any
    const char* dump;
    std::function<std::string(const test::DataCopy&)> error;
  };
  auto at = [](const test::DataCopy& c, const char* file) { return (c.data / file).string(); };
  auto beside = [](const test::DataCopy& c, const char* file) { return (c.dir / file).string(); };
  // Makes a spoil step that saves a changed copy of Data2.dat under another name and leaves
  // Data2.dat itself alone, so the error must name the address table. The inner lambda outlives
  // this call and therefore captures name and change by value.
  auto copyDefinitions = [](const char* name, std::function<void(Table&)> change) {
    return [name, change](test::DataCopy& c) {
      Table table = NewDefinitionTable();
      LoadTableFile(table, c.data / "Data2.dat");
      change(table);
      SaveTableFile(table, c.dir / name);
    };
  };
  const std::vector<Case> cases = {
      {"no Record.dat", [](test::DataCopy& c) { fs::remove(c.data / "Record.dat"); }, nullptr, nullptr,
       [&](const test::DataCopy& c) { return "Cannot open file " + at(c, "Record.dat") + ": it does not exist"; }},
      {"a clash in Record.dat",
       [](test::DataCopy& c) { c.EditLayout([](Table& t) { t.SetCell(LayoutCol::Bit, 3, "1"); }); }, nullptr, nullptr,
       [&](const test::DataCopy& c) {
         return at(c, "Record.dat") + " line 4 column Byte: bit 1 of byte 204 is in the field of row 1 already";
       }},
      {"a range that is no number",
       [](test::DataCopy& c) { c.EditDefinitions([](Table& t) { t.SetCell(DefCol::High, 4, "lots"); }); }, nullptr,
       nullptr,
       [&](const test::DataCopy& c) {
         return at(c, "Data2.dat") + " line 5 column High: 'lots' is not a valid integer value";
       }},
      {"a value of the init sound",
       [](test::DataCopy& c) {
         auto lines = ReadSoundLines(c.data / "init.vxf");
         lines[2] = "x";
         test::WriteBytes(c.data / "init.vxf", SoundFileBytes(lines));
       },
       nullptr, nullptr,
       [&](const test::DataCopy& c) {
         return at(c, "init.vxf") + ": Line 2 (Drum Kit): 'x' is not a valid integer value";
       }},
      {"an address twice",
       copyDefinitions("addresses.dat", [](Table& t) { t.SetCell(DefCol::Address2, 6, t.Cell(DefCol::Address2, 5)); }),
       "addresses.dat", nullptr,
       [&](const test::DataCopy& c) {
         return beside(c, "addresses.dat") + " line 7 column 1: the same address as row 5";
       }},
      {"an address that is no address",
       copyDefinitions("addresses.dat", [](Table& t) { t.SetCell(DefCol::Address2, 5, "xyz"); }), "addresses.dat",
       nullptr,
       [&](const test::DataCopy& c) {
         return beside(c, "addresses.dat") + " line 6 column 2: 'xyz' must be four hexadecimal digits";
       }},
      {"an address table of other rows", copyDefinitions("addresses.dat", [](Table& t) { t.DeleteRow(3); }),
       "addresses.dat", nullptr,
       [&](const test::DataCopy& c) {
         // Deleting row 3 moves the old row 4 into its place, so the names stop agreeing with
         // Data2.dat from there on.
         return beside(c, "addresses.dat") + " line 4 column Name: must be \"Oscillator Mode\", as on Data2.dat row 3";
       }},
      {"no address table", [](test::DataCopy&) {}, "addresses.dat", nullptr,
       [&](const test::DataCopy& c) { return "Cannot open file " + beside(c, "addresses.dat") + ": it does not exist"; }},
      {"a dump file without a dump",
       [](test::DataCopy& c) {
         const Bytes request = BuildProgramDumpRequest(1);
         test::WriteBytes(c.dir / "x.syx", std::string(request.begin(), request.end()));
       },
       nullptr, "x.syx",
       [&](const test::DataCopy& c) {
         return beside(c, "x.syx") + ": holds no current program dump (F0 42 3g 50 40 00 ... F7, 625 bytes)";
       }},
      {"no dump file", [](test::DataCopy&) {}, nullptr, "x.syx",
       [&](const test::DataCopy& c) { return "Cannot open file " + beside(c, "x.syx") + ": it does not exist"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new copy for each case keeps one case's damage out of the next. It must outlive the catch
    // block, which builds the expected text from its paths.
    test::DataCopy copy;
    c.spoil(copy);
    std::optional<fs::path> addresses, dump;
    if (c.addresses) addresses = copy.dir / c.addresses;
    if (c.dump) dump = copy.dir / c.dump;
    try {
      LoadStandInSetup(copy.data, addresses, dump);
      // Reached only if nothing was thrown. It records a failure without leaving the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const FileError& e) {
      EXPECT_EQ(e.what(), c.error(copy));
    }
  }
}

}  // namespace
}  // namespace vexmora
