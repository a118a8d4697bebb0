// The wide command line of Windows as file-system text, and that text back to the path named.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramArguments.h"
#include "TempDir.h"
#include "TextCodec.h"

namespace vexmora {
namespace {

// A u8 literal consists of char8_t and does not convert to std::string, so its bytes are copied
// over one by one, unchanged.
std::string Text(std::u8string_view utf8) { return std::string(utf8.begin(), utf8.end()); }

// One conversion; the text in what is printed when the case fails.
struct Utf8Case {
  const char* what;
  std::u16string utf16;
  std::u8string utf8;
};

TEST(ProgramArguments, Utf16BecomesUtf8) {
  // U+1F3B9 is the pair D83C DFB9 in UTF-16. Either half alone becomes one U+FFFD, and the text
  // around it is kept. In the last case the first D83C is replaced and the second still pairs with
  // DFB9. The literal before "b" is split because b is a hex digit and would otherwise be read as
  // part of the escape.
  const Utf8Case cases[] = {
      {"empty", u"", u8""},
      {"ASCII", u"..\\sounds\\a.vxf", u8"..\\sounds\\a.vxf"},
      {"two bytes", u"M\u00FCller", u8"Müller"},
      {"Cyrillic", u"..\\\u0417\u0432\u0443\u043A.vxf", u8"..\\Звук.vxf"},
      {"three bytes", u"\u20AC \u4E2D", u8"€ 中"},
      {"a surrogate pair is one character of four bytes", u"\U0001F3B9.vxf", u8"🎹.vxf"},
      {"a lone high surrogate", u"a\xD83C" u"b", u8"a\uFFFDb"},
      {"a lone low surrogate", u"a\xDFB9", u8"a\uFFFD"},
      {"a high surrogate at the end", u"a\xD83C", u8"a\uFFFD"},
      {"two high surrogates then a low one", u"\xD83C\xD83C\xDFB9", u8"\uFFFD🎹"},
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(Utf16ToUtf8(c.utf16), Text(c.utf8)) << c.what;
}

// CommandLineToArgvW's words: the program's name first.
TEST(ProgramArguments, TheWideCommandLineLeavesOutTheProgramsName) {
  // A list without even the program's name gives no arguments.
  EXPECT_EQ(ArgumentsFromWide({}), std::vector<std::string>{});
  EXPECT_EQ(ArgumentsFromWide({u"C:\\Program Files\\vexmora-cli.exe"}), std::vector<std::string>{});
  // The empty last word must survive, since it is the value given after --data.
  EXPECT_EQ(ArgumentsFromWide({u"vexmora-cli.exe", u"messages", u"..\\\u0417\u0432\u0443\u043A.vxf", u"--data", u""}),
            (std::vector<std::string>{"messages", Text(u8"..\\Звук.vxf"), "--data", ""}));
}

TEST(ProgramArguments, NarrowArgumentsAreTakenAsTheyAre) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows takes the arguments from its wide command line, not from argv";
#else
  char name[] = "vexmora-cli";
  char command[] = "messages";
  // argv needs writable characters, so the name is held in a string that outlives the call.
  std::string file = Text(u8"Звук.vxf");
  char* argv[] = {name, command, file.data(), nullptr};
  EXPECT_EQ(ProgramArguments(3, argv), (std::vector<std::string>{"messages", file}));
  EXPECT_EQ(ProgramArguments(1, argv), std::vector<std::string>{});
#endif
}

// An argument names the file it spells, outside ASCII as well.
TEST(ProgramArguments, AnArgumentOpensTheFileItNames) {
  test::TempDir dir;
  // The expected path is built from char8_t, which std::filesystem reads as UTF-8 on every
  // platform, so it does not depend on the PathFromText under test.
  for (const std::u8string_view name : {u8"plain.vxf", u8"Müller.vxf", u8"Звук.vxf", u8"🎹.vxf"}) {
    const std::filesystem::path file = dir.path() / std::filesystem::path(name);
    test::WriteBytes(file, "x");
    const std::string argument = PathText(dir.path()) + Text(u8"/") + Text(name);
    EXPECT_TRUE(std::filesystem::exists(PathFromText(argument))) << argument;
    EXPECT_EQ(PathFromText(argument).filename(), file.filename()) << argument;
    EXPECT_EQ(PathText(PathFromText(argument)), argument);
  }
}

}  // namespace
}  // namespace vexmora
