// The lists loaded from the user's files: read whole into a table of their own and checked,
// refused with the file (and the line) named, and never more than the file holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Errors.h"
#include "ListFiles.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "TableFile.h"
#include "TempDir.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteBytes;

// The readers compare the header with these names column by column, so a list of one kind is
// refused as another at the first name that differs. For a random list read as a clean-up list
// that is the fourth column, High where Inp is due.
const std::string kRndHeader = "Number\tFunction\tValues\tHigh\tLow\tInp\tOff/F\t\r\n";
const std::string kClnHeader = "Number\tFunction\tValues\tInp\tSelected\t\r\n";
// Names eleven columns only, while the capture reader returns a table of fifteen; the cells beyond
// the file's own are blank.
const std::string kDefHeader = "Nr.\tName\tType\tHigh\tLow\t1\t2\t3\tAdd1\tAdd2\tAdd3\t\r\n";

using Reader = Table (*)(const fs::path&);

// 64 KB as a binary file holds them: every byte value, over and over.
std::string BinaryBytes() {
  std::string bytes(64 * 1024, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 256);
  return bytes;
}

struct RefusedCase {
  const char* name;
  Reader read;
  // Puts the file, or whatever stands in its place, at the path the reader is then given.
  std::function<void(const fs::path&)> make;
  std::string error;  // what follows the path
};

void Write(const fs::path& file, const std::string& bytes) { WriteBytes(file, bytes); }

TEST(ListFiles, AFileThatIsNotAListIsRefusedWithItsNameAndWhy) {
  const auto bytes = [](std::string text) { return [text](const fs::path& f) { Write(f, text); }; };
  const std::vector<RefusedCase> cases = {
      {"a binary random list", ReadRandomListFile, bytes(BinaryBytes()), " line 1: the byte 00h is not text"},
      {"a binary random list after its header", ReadRandomListFile, bytes(kRndHeader + "1\tA\r\n\x01\x02"),
       " line 3: the byte 01h is not text"},
      {"an empty random list", ReadRandomListFile, bytes(""), " is empty: a list file begins with its header"},
      {"a random list without its header", ReadRandomListFile, bytes("1\tA\t0...1\t\t\t\t\t\r\n"),
       " line 1 column Number: the header must read \"Number\", not '1'"},
      {"a random list with a word for a number", ReadRandomListFile,
       bytes(kRndHeader + "1\tA\t0...1\t\t\t\t\t\r\nsix\tB\t0...1\t\t\t\t\t\r\n"),
       " line 3 column Number: 'six' is not a valid integer value"},
      {"a clean-up list with a word for a number", ReadCleanUpListFile,
       bytes(kClnHeader + "21\tHigh Level\t0...127\t64\t64\t\r\n2x\tB\t0...1\t1\t1\t\r\n"),
       " line 3 column Number: '2x' is not a valid integer value"},
      {"a random list as a clean-up list", ReadCleanUpListFile, bytes(kRndHeader),
       " line 1 column Inp: the header must read \"Inp\", not 'High'"},
      {"an empty capture table", ReadCaptureTableFile, bytes(""), " is empty: a list file begins with its header"},
      {"a binary capture table", ReadCaptureTableFile, bytes(BinaryBytes()), " line 1: the byte 00h is not text"},
      {"a random list as a capture table", ReadCaptureTableFile, bytes(kRndHeader),
       " line 1 column Nr.: the header must read \"Nr.\", not 'Number'"},
      {"a list past the size of any list", ReadRandomListFile,
       [](const fs::path& f) {
         Write(f, kRndHeader);
         // The added part reads as zero bytes, which would be refused as not text. Expecting the
         // size message instead shows that the size is checked before the content.
         fs::resize_file(f, kListFileLimit + 1);  // sparse: nothing is written or read
       },
       ": it is larger than 1 MB, more than any list holds"},
      {"a folder", ReadCleanUpListFile, [](const fs::path& f) { fs::create_directories(f); }, ": it is a folder"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir / "list";
    c.make(file);
    try {
      c.read(file);
      ADD_FAILURE() << "loaded";
    } catch (const FileError& e) {
      // What cannot be opened at all says so first.
      const std::string error = c.error;
      // The rfind from position 0 asks whether the reason starts with ": ", which marks a file
      // refused on opening. Content errors start with a blank and stand right after the path.
      EXPECT_EQ(e.what(), (error.rfind(": ", 0) == 0 ? "Cannot open file " : "") + file.string() + error);
    }
  }
}

TEST(ListFiles, AMissingFileCannotBeOpened) {
  TempDir dir;
  // The inner catch checks the message and throws again, so that EXPECT_THROW still sees the
  // exception and can check its type. If the reader returned normally, EXPECT_THROW would fail.
  EXPECT_THROW(
      {
        try {
          ReadRandomListFile(dir / "gone.rnd");
        } catch (const FileOpenError& e) {
          EXPECT_EQ(e.what(), "Cannot open file " + (dir / "gone.rnd").string() + ": it does not exist");
          throw;
        }
      },
      FileOpenError);
}

struct ShapeCase {
  const char* name;
  Reader read;
  std::string bytes;
  // The rows include the header and any blank row that the reader adds.
  int rows, cols;
  std::string lastRowText;  // the cells of the last row, as the file format writes them
};

// A list is the file's rows and no others, with the blank row the commands stop before.
TEST(ListFiles, AListIsTheFilesRowsEndingBlank) {
  // A random or clean-up list gets a blank row only if its last row is not blank already: header,
  // entry and blank stay 3 rows, and header and entry become 3. The header alone becomes 2. A
  // group row has no number but does have text, so it is not taken for the blank end. The capture
  // table keeps its 2 rows and gets none.
  const std::vector<ShapeCase> cases = {
      {"a random list ending blank", ReadRandomListFile, kRndHeader + "1\tA\t0...1\t\t\t\t\t\r\n\t\t\t\t\t\t\t\r\n", 3,
       7, "\t\t\t\t\t\t\t\r\n"},
      {"a random list ending with an entry", ReadRandomListFile, kRndHeader + "1\tA\t0...1\t\t\t\t\t\r\n", 3, 7,
       "\t\t\t\t\t\t\t\r\n"},
      {"the header alone", ReadRandomListFile, kRndHeader, 2, 7, "\t\t\t\t\t\t\t\r\n"},
      {"a group row without a number", ReadRandomListFile, kRndHeader + "\tGroup\t\t\t\t\t\t\r\n", 3, 7,
       "\t\t\t\t\t\t\t\r\n"},
      {"a clean-up list of one entry", ReadCleanUpListFile, kClnHeader + "21\tHigh Level\t0...127\t64\t64\t\r\n", 3, 5,
       "\t\t\t\t\t\r\n"},
      {"a capture table takes its own columns", ReadCaptureTableFile, kDefHeader + "1\tA\tscl\t\r\n", 2, 15,
       "1\tA\tscl\t\t\t\t\t\t\t\t\t\t\t\t\t\r\n"},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBytes(dir / "list", c.bytes);
    const Table list = c.read(dir / "list");
    EXPECT_EQ(list.RowCount(), c.rows);
    EXPECT_EQ(list.ColCount(), c.cols);
    // The last row is copied into a table of one row, so TableFileBytes writes it alone, with a
    // TAB after each cell and CR LF at the end.
    Table last(list.ColCount(), 1);
    for (int col = 0; col < list.ColCount(); ++col) last.SetCell(col, 0, list.Cell(col, list.LastRow()));
    EXPECT_EQ(TableFileBytes(last), c.lastRowText);
  }
}

TEST(ListFiles, ACaptureTableSavedWithItsColumnsKeepsThem) {
  TempDir dir;
  Table saved = NewCaptureTable();
  saved.SetCell(DefCol::Nr, 1, "21");
  // This cell is set so that a reader that drops the column would change the bytes compared below.
  // An added or lost row would show there too.
  saved.SetCell(CaptureCol::Check, 1, "learnt");
  SaveTableFile(saved, dir / "a.sdt");
  EXPECT_EQ(TableFileBytes(ReadCaptureTableFile(dir / "a.sdt")), TableFileBytes(saved));
}

}  // namespace
}  // namespace vexmora
