// The lists kept between runs: none without a file, back byte for byte as written, and a file
// that cannot be read whole is set aside and said, naming the file, why and what is used instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "KeptLists.h"
#include "ListFiles.h"
#include "ListTables.h"
#include "TableFile.h"
#include "TempDir.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// The header as the file holds it: seven names, each closed by a TAB, the last one too, and then
// CR LF. The tests put rows after it to build whole files.
const std::string kRndHeader = "Number\tFunction\tValues\tHigh\tLow\tInp\tOff/F\t\r\n";

TEST(KeptLists, LiveInTheUsersListFolders) {
  EXPECT_EQ(KeptRandomListFile("/u"), fs::path("/u/myRandom/Kept.rnd"));
  EXPECT_EQ(KeptCleanUpListFile("/u"), fs::path("/u/myCleanup/Kept.cln"));
}

TEST(KeptLists, NoneWithoutAFile) {
  TempDir dir;
  // The folder myRandom is missing here as well. Having no kept list is an ordinary result, an
  // empty optional, and not an error.
  EXPECT_FALSE(ReadKeptList(dir / "myRandom" / "Kept.rnd", &ReadRandomListFile, "the shipped random list"));
}

TEST(KeptLists, AWrittenListReadsBackWithItsSwitchesAndBounds) {
  TempDir dir;
  Table list = NewRandomList();
  list.SetCell(RndCol::Number, 1, "21");
  list.SetCell(RndCol::Function, 1, "High Level");
  list.SetCell(RndCol::Values, 1, "0...127");
  list.SetCell(RndCol::High, 1, "100");
  list.SetCell(RndCol::Low, 1, "10");
  list.SetCell(RndCol::Inp, 1, "64");
  // Row 0 is the header and the entries start at row 1. This append makes room for row 2, and the
  // one further down leaves a blank last row, which the expected bytes show as seven TABs.
  list.AppendRow();
  list.SetCell(RndCol::Number, 2, "30");
  list.SetCell(RndCol::Values, 2, "0...127");
  list.SetCell(RndCol::Off, 2, "F");
  list.AppendRow();
  const fs::path file = KeptRandomListFile(dir.path());  // its folder is made by the write
  WriteKeptList(list, file);
  EXPECT_EQ(ReadBytes(file),
            kRndHeader + "21\tHigh Level\t0...127\t100\t10\t64\t\t\r\n30\t\t0...127\t\t\t\tF\t\r\n\t\t\t\t\t\t\t\r\n");
  const std::optional<Table> back = ReadKeptList(file, &ReadRandomListFile, "the shipped random list");
  ASSERT_TRUE(back);
  // Comparing the tables as file bytes covers the header, every cell and the number of rows at
  // once.
  EXPECT_EQ(TableFileBytes(*back), TableFileBytes(list));
  // Nothing of the save is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST(KeptLists, ADamagedFileIsSetAsideAndSaid) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string why;  // what the reader says after the file's name
  };
  // Returns a maker for a file with the given bytes. The inner lambda copies the text because it
  // runs later, when the parameter of the outer one is gone.
  const auto bytes = [](std::string text) { return [text](const fs::path& f) { WriteBytes(f, text); }; };
  const Case cases[] = {
      {"a word for a number far down",
       bytes(kRndHeader + "1\tA\t0...1\t\t\t\t\t\r\n2\tB\t0...1\t\t\t\t\t\r\nsix\tC\t\t\t\t\t\t\r\n"),
       " line 4 column Number: 'six' is not a valid integer value"},
      {"no header", bytes("1\tA\t0...1\t\t\t\t\t\r\n"),
       " line 1 column Number: the header must read \"Number\", not '1'"},
      {"an empty file", bytes(""), " is empty: a list file begins with its header"},
      {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, ": it is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir / "Kept.rnd";
    c.make(file);
    try {
      ReadKeptList(file, &ReadRandomListFile, "the shipped random list");
      ADD_FAILURE() << "taken";
    } catch (const KeptListError& e) {
      // A reason that starts with ": " belongs to a file that could not be opened, whose message
      // begins with "Cannot open file". Reasons about the content follow the path directly.
      const std::string opened = c.why.rfind(": ", 0) == 0 ? "Cannot open file " : "";
      EXPECT_EQ(e.what(), "The list kept from the last run was not taken: " + opened + file.string() + c.why +
                              "\nIt was set aside as " + file.string() + ".bad; the shipped random list is used.");
    }
    // Setting aside moves the file away under the added ending .bad, so the next run no longer
    // finds it under the kept name. The folder case, which is not empty, must be moved in the same
    // way.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(dir / "Kept.rnd.bad"));
  }
}

}  // namespace
}  // namespace vexmora
