/*
 * Checks how a sound, kept as text lines with a mark, one value per value row, a category and a
 * description, is saved and loaded back. The Sound fixture builds a small program model from
 * tables given as text, records the messages that are sent and catches caption, category and
 * description in strings. The tests hand lines to ApplySoundLines and compare cells, messages and
 * strings, which shows both what a load changed and how far it got.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Errors.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "RecordingSender.h"
#include "SoundFile.h"
#include "TableFile.h"
#include "TempDir.h"
#include "ValueCodes.h"

namespace vexmora {
namespace {

// A group, an "opt" row on list 1, an "scl" row, a row of another type and another "scl" row.
struct Sound {
  // Members are built in the order of their declaration, so the recorder must precede the model
  // that is given it, and the model must precede the references and the target drawn from it.
  test::RecordingSender out;
  ProgramModel model{out};
  Table &Datagrid = model.Datagrid, &OptGrid = model.OptGrid, &InputGrid = model.InputGrid, &RndGrid = model.RndGrid;
  std::string& lastCode = model.LastValueCode;
  std::string caption, category, description;
  SoundTarget target{model, [this](const std::string& t) { caption = t; },
                     [this](const std::string& t) { category = t; }, [this](const std::string& t) { description = t; }};
  Sound() {
    ReadTableFileText(Datagrid,
                      "Nr.\tName\tType\tHigh\tLow\t1\t2\t3\tAdd1\tAdd2\tAdd3\t\r\n"
                      "1\tBasic\t\t\t\t\t\t\tc\t\t\t\r\n"
                      "2\tMode\topt\t2\t0\t0001\t0000\t\t1\t\t\t\r\n"
                      "3\tPitch\tscl\t99\t-99\t0002\t0000\t\t\t\t\t\r\n"
                      "4\tOdd\txyz\t5\t0\t0003\t0000\t\t\t\t\t\r\n"
                      "5\tLevel\tscl\t127\t0\t0004\t0000\t\t\t\t\t\r\n");
    ReadTableFileText(OptGrid, "a\tSingle\t\r\nb\tDouble\t\r\n\tDrums\t\r\n");
    BuildEditRows(Datagrid, InputGrid);
    WriteRangeTextsAndColours(Datagrid, InputGrid);
    WriteInitialValues(Datagrid, OptGrid, InputGrid);
    RndGrid.SetRowCount(7);
  }
  // Builds the parameter changes a load should send, one per pair of row and four-digit hex code.
  // The row number less one goes into byte 7, matching the table's first address column, so row 5
  // gives 04. A code of "0007" is split into 00 and 07 in bytes 10 and 11.
  std::vector<std::vector<uint8_t>> Expected(std::initializer_list<std::pair<int, std::string>> rowsAndCodes) {
    test::RecordingSender expected;
    for (const auto& [row, code] : rowsAndCodes) {
      std::vector<uint8_t> m = {0xF0,
                                0x42,
                                0x30,
                                0x50,
                                0x41,
                                0x03,
                                0,
                                static_cast<uint8_t>(row - 1),
                                0,
                                0,
                                static_cast<uint8_t>(std::stoi(code.substr(0, 2), nullptr, 16)),
                                static_cast<uint8_t>(std::stoi(code.substr(2, 2), nullptr, 16)),
                                0xF7};
      expected.messages.push_back(m);
    }
    return expected.messages;
  }
};

TEST(SoundFile, SavedBytesAreTheMarkTheValuesTheCategoryAndTheDescription) {
  Sound s;
  s.InputGrid.SetCell(EditCol::Input, 3, "-25");
  const auto lines = SoundFileLines(s.InputGrid, "Keyboard", "");
  // The group in row 1 has no line, while row 4 has one although its type is neither opt nor scl.
  // The empty description still gets a line end of its own.
  EXPECT_EQ(SoundFileBytes(lines), "***VexmoraFile***\r\n0\r\n-25\r\n0\r\n0\r\nKeyboard\r\n\r\n");
}

TEST(SoundFile, LoadingWritesAndSendsEveryValueInRowOrder) {
  Sound s;
  // The first line is not compared with the mark, the next four go to rows 2 to 5, then come
  // category and description, and the surplus lines are ignored.
  ApplySoundLines({"any first line", "2", "-25", "4", "07", "Bass", "Deep one", "extra", "lines"}, s.target);
  EXPECT_EQ(s.InputGrid.Cell(EditCol::Input, 2), "2");
  EXPECT_EQ(s.InputGrid.Cell(EditCol::Selected, 2), "Drums");
  EXPECT_EQ(s.InputGrid.Cell(EditCol::Selected, 3), "-25");
  EXPECT_EQ(s.InputGrid.Cell(EditCol::Input, 4), "4");
  EXPECT_EQ(s.InputGrid.Cell(EditCol::Selected, 5), "07");
  EXPECT_EQ(s.RndGrid.Cell(RndCol::Inp, 3), "-25");  // the random list's row of the same number
  // Row 4 takes its value into the grid but sends no message, so four values give three messages.
  EXPECT_EQ(s.out.messages, s.Expected({{2, EncodeOption(2)}, {3, EncodeScalar(-25)}, {5, EncodeScalar(7)}}));
  EXPECT_EQ(s.lastCode, EncodeScalar(7));
  EXPECT_EQ(s.category, "Bass");
  EXPECT_EQ(s.description, "Deep one");
  EXPECT_EQ(s.caption, "Ready...");
}

TEST(SoundFile, SaveThenLoadRestoresTheSound) {
  Sound a;
  a.InputGrid.SetCell(EditCol::Input, 2, "1");
  a.InputGrid.SetCell(EditCol::Input, 5, "100");
  test::TempDir dir;
  test::WriteBytes(dir / "s.vxf", SoundFileBytes(SoundFileLines(a.InputGrid, "Organ", "")));
  Sound b;
  ApplySoundLines(ReadSoundLines(dir / "s.vxf"), b.target);
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(b.InputGrid.Cell(EditCol::Input, r), a.InputGrid.Cell(EditCol::Input, r));
  }
  EXPECT_EQ(b.InputGrid.Cell(EditCol::Selected, 2), "Double");
  EXPECT_EQ(b.category, "Organ");
  EXPECT_EQ(b.description, "");
  EXPECT_EQ(b.out.messages.size(), 3u);
}

TEST(SoundFile, AMissingDescriptionEndsWithTheListIndexErrorAfterTheValuesAreSent) {
  Sound s;
  try {
    // Six lines fill indices 0 to 5, so the category at index 5 is found and the description at
    // index 6 is not. That shows up only when the description is read, after the values have gone
    // out, so the caption stays at its loading text.
    ApplySoundLines({"***VexmoraFile***", "1", "5", "0", "9", "Bass"}, s.target);
    FAIL();
  } catch (const ListIndexError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (6)");
  }
  EXPECT_EQ(s.out.messages.size(), 3u);
  EXPECT_EQ(s.category, "Bass");
  EXPECT_EQ(s.description, "");
  EXPECT_EQ(s.caption, "Loading Sound...");
}

TEST(SoundFile, ASoundThatDoesNotFitItsRowsChangesAndSendsNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string message;
    std::function<void(Sound&)> setUp = [](Sound&) {};
  };
  const std::vector<Case> cases = {
      {"not a sound", {"this is not a sound"}, "Line 1 (Mode): the file ends before this line"},
      {"a row of another type still needs its line", {"m", "1", "5"}, "Line 3 (Odd): the file ends before this line"},
      {"not a number", {"x", "1", "high", "0", "9", "c", "d"}, "Line 2 (Pitch): 'high' is not a valid integer value"},
      {"above High", {"x", "1", "5", "0", "128", "c", "d"}, "Line 4 (Level): '128' is outside 0...127"},
      {"below Low", {"x", "1", "-100", "0", "9", "c", "d"}, "Line 2 (Pitch): '-100' is outside -99...99"},
      {"-1 on an option row", {"x", "-1", "5", "0", "9", "c", "d"}, "Line 1 (Mode): '-1' is outside 0...2"},
      {"a range that is not a number",
       {"x", "1", "5", "0", "9", "c", "d"},
       "'lots' is not a valid integer value",
       [](Sound& s) { s.Datagrid.SetCell(DefCol::High, 5, "lots"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sound s;
    c.setUp(s);
    s.lastCode = "0042";
    const std::string InputGrid = TableFileBytes(s.InputGrid), RndGrid = TableFileBytes(s.RndGrid);
    try {
      ApplySoundLines(c.lines, s.target);
      // ADD_FAILURE records the failure and goes on, so the state checks below and the remaining
      // cases still run, where FAIL would leave the test.
      ADD_FAILURE() << "loaded";
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    EXPECT_EQ(TableFileBytes(s.InputGrid), InputGrid);
    EXPECT_EQ(TableFileBytes(s.RndGrid), RndGrid);
    EXPECT_TRUE(s.out.messages.empty());
    EXPECT_EQ(s.lastCode, "0042");
    EXPECT_EQ(s.caption + s.category + s.description, "");
  }
}

TEST(SoundFile, ValuesAtTheEndsOfTheirRangesAndRowsOfOtherTypesLoad) {
  Sound s;
  // A leading blank is accepted and $ marks a hexadecimal number: $7F is 127, the High of row 5,
  // and -99 is the Low of row 3. Row 4 takes text that is no number.
  ApplySoundLines({"x", "2", " -99", "any text", "$7F", "c", "d"}, s.target);
  EXPECT_EQ(s.InputGrid.Cell(EditCol::Input, 4), "any text");
  EXPECT_EQ(s.out.messages, s.Expected({{2, EncodeOption(2)}, {3, EncodeScalar(-99)}, {5, EncodeScalar(127)}}));
}

TEST(SoundFile, AnOptionBeyondTheListGivesAnEmptyNameAndIsSent) {
  Sound s;
  s.Datagrid.SetCell(DefCol::High, 2, "9");  // the range allows more options than the list names
  ApplySoundLines({"x", "7", "0", "0", "0", "c", "d"}, s.target);
  EXPECT_EQ(s.InputGrid.Cell(EditCol::Selected, 2), "");
  EXPECT_EQ(s.out.messages.front()[11], 7);
}

TEST(SoundFile, ReadingSplitsLikeTableFiles) {
  test::TempDir dir;
  // The length is given because a plain literal would end at the NUL. LF, CR LF and a lone CR each
  // end a line, so the CR right after a CR LF makes an empty line, and the NUL ends the text.
  test::WriteBytes(dir / "a.vxf", std::string("m\n1\r\n\r2\r\nc\0ignored", 18));
  EXPECT_EQ(ReadSoundLines(dir / "a.vxf"), (std::vector<std::string>{"m", "1", "", "2", "c"}));
  try {
    ReadSoundLines(dir / "none.vxf");
    FAIL();
  } catch (const FileOpenError& e) {
    EXPECT_EQ(e.what(), "Cannot open file " + (dir / "none.vxf").string() + ": it does not exist");
  }
}

TEST(SoundFile, ReadingAsManyLinesAsALoadTakesGivesTheFirstLinesOfTheWholeSplit) {
  const std::vector<std::string> texts = {"",
                                          "x",
                                          "\r\n",
                                          "a\r\n\r\nb",
                                          "a\r\r\nb\n",
                                          "a\n\rb\r",
                                          std::string("a\0b\r\nc", 6),
                                          std::string("ab\r\0c", 5),
                                          std::string("\0a", 2),
                                          "m\n1\r\n\r2\r\nc\r\nd\r\nextra\r\n"};
  test::TempDir dir;
  for (const std::string& text : texts) {
    test::WriteBytes(dir / "a.vxf", text);
    std::vector<std::string> all;
    for (std::string_view line : SplitTextLines(text)) all.emplace_back(line);
    EXPECT_EQ(ReadSoundLines(dir / "a.vxf"), all) << text;
    for (size_t count = 0; count <= all.size() + 1; ++count)
      EXPECT_EQ(ReadSoundLines(dir / "a.vxf", count),
                std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(std::min(count, all.size()))))
          << text << " " << count;
  }
  Sound s;
  EXPECT_EQ(SoundFileLineCount(s.InputGrid), 7u);  // the mark, four value rows, category, description
}

TEST(SoundFile, ACrLfSplitBetweenTwoReadsEndsOneLine) {
  // A CR on the last byte of every power-of-two block from 1 KiB to 128 KiB, its LF on the
  // first byte of the next.
  std::string text;
  std::vector<std::string> expected;
  for (size_t end = 1024; end <= 128 * 1024; end *= 2) {
    // The letters are counted so that the CR lands on byte end - 1. For 1024 that takes 1023 of
    // them; the text is then 1025 long, so 2048 takes 1022 and its CR is byte 2047.
    expected.push_back(std::string(end - 1 - text.size(), 'v'));
    text += expected.back() + "\r\n";
  }
  text += "last";
  expected.push_back("last");
  test::TempDir dir;
  test::WriteBytes(dir / "big.vxf", text);
  EXPECT_EQ(ReadSoundLines(dir / "big.vxf", expected.size() + 5), expected);
}

TEST(SoundFile, AnyBytesEndInAnErrorOrLoad) {
  uint32_t x = 99;
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    // The shift leaves the top 12 bits, a length from 0 to 4095. The high bits are used because
    // the low bits of such a generator repeat after short cycles.
    const int length = static_cast<int>((x = x * 1664525u + 1013904223u) >> 20);
    for (int i = 0; i < length; ++i) bytes += static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
    std::vector<std::string> lines;
    for (std::string_view line : SplitTextLines(bytes)) lines.emplace_back(line);
    Sound s;
    // An exception of a type other than Error is not caught here and fails the test.
    try {
      ApplySoundLines(lines, s.target);
    } catch (const Error&) {
    }
    EXPECT_EQ(s.InputGrid.RowCount(), 7);
    EXPECT_EQ(s.RndGrid.RowCount(), 7);
  }
}

}  // namespace
}  // namespace vexmora
