// Which characters the Windows-1252 files can hold, and that whatever they hold comes back
// byte for byte.
#include <gtest/gtest.h>

#include "TextCodec.h"

namespace vexmora {
namespace {

// A text and the span expected for it, counted in UTF-16 units and not in characters, so an emoji
// has length 2.
struct FitCase {
  const char* what;
  std::u16string text;
  size_t start;   // where the first character that does not fit begins
  size_t length;  // its UTF-16 units; 0: every character fits
};

TEST(TextCodec, FindsTheFirstCharacterTheCodePageCannotHold) {
  // Characters are judged as they stand, without composing them: U+00E9 fits, but "e" with U+0301
  // fails at unit 1. U+0080 does not fit because byte 80h is the euro sign, while U+0081 fits
  // because byte 81h is read as that very character.
  const FitCase cases[] = {
      {"empty", u"", 0, 0},
      {"ASCII", u"Warm pad 1-2, soft (A/B)!", 0, 0},
      {"Latin-1 letters", u"Caf\u00E9 \u00FC\u00DF\u00F1 \u00FF\u00A0\u00BF", 0, 0},
      {"the euro sign at 0x80", u"5 \u20AC", 0, 0},
      {"every character 1252 has in 0x80-0x9F",
       u"\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u017D\u2018\u2019\u201C\u201D"
       u"\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u017E\u0178",
       0, 0},
      {"the five undefined bytes as read", u"\u0081\u008D\u008F\u0090\u009D", 0, 0},
      {"a C1 control the code page has no byte for", u"ab\u0080", 2, 1},
      {"another one (0x82 is a low quotation mark)", u"\u0082", 0, 1},
      {"Cyrillic", u"\u041F\u0440\u0438\u0432\u0435\u0442", 0, 1},
      {"Cyrillic after Latin", u"Pad \u0434", 4, 1},
      {"Greek", u"\u03A9", 0, 1},
      {"the euro sign's neighbour", u"\u20AD", 0, 1},
      {"an emoji takes both halves of its pair", u"ok \U0001F3B9 ok", 3, 2},
      {"a lone high surrogate", u"a\xD83C", 1, 1},
      {"a lone low surrogate", u"a\xDFB9", 1, 1},
      {"a precomposed e acute", u"\u00E9", 0, 0},
      {"e and a combining acute: the mark does not fit", u"e\u0301", 1, 1},
      {"a combining dot below", u"a\u0323", 1, 1},
      {"a zero-width space", u"a\u200Bb", 1, 1},
  };
  for (const FitCase& c : cases) {
    const TextSpan found = FirstOutsideCp1252(c.text);
    EXPECT_EQ(found.length, c.length) << c.what;
    // With length 0 nothing was found, so the start is left unchecked.
    if (c.length) {
      EXPECT_EQ(found.start, c.start) << c.what;
    }
    // The yes-or-no answer must agree with the search for every case.
    EXPECT_EQ(FitsCp1252(c.text), c.length == 0) << c.what;
  }
}

TEST(TextCodec, WhatFitsIsWrittenAndReadBackUnchanged) {
  std::string every;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop. NUL is left out, which gives 255 bytes, among them the five that the code page leaves
  // undefined.
  for (int b = 1; b < 256; ++b) every.push_back(static_cast<char>(b));
  const std::u16string read = Cp1252ToUtf16(every);
  EXPECT_TRUE(FitsCp1252(read));
  EXPECT_EQ(Utf16ToCp1252(read), every);
  // A UTF-8 file read as Windows-1252 is mojibake on screen but loses no byte.
  const std::string utf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x8E\xB9";
  EXPECT_TRUE(FitsCp1252(Cp1252ToUtf16(utf8)));
  EXPECT_EQ(Utf16ToCp1252(Cp1252ToUtf16(utf8)), utf8);
}

// A text before and after an edit; the expected span counts units in the text after it.
struct ChangeCase {
  const char* what;
  std::u16string before, after;
  size_t start, length;  // the first character brought in that does not fit; length 0: none
};

TEST(TextCodec, LooksOnlyAtWhatAChangeBringsIn) {
  const ChangeCase cases[] = {
      {"typing a fitting letter", u"Pad", u"Pads", 0, 0},
      {"typing a Cyrillic letter", u"Pad", u"Pad\u0434", 3, 1},
      {"pasting in the middle", u"ab", u"a\u00E9\u041Fb", 2, 1},
      {"replacing a selection", u"abc", u"a\u03A9c", 1, 1},
      {"shortening a text that holds one already", u"\u041Fab", u"\u041Fa", 0, 0},
      {"typing beside one already", u"\u041F", u"\u041Fx", 0, 0},
      {"typing a second one", u"\u041F", u"\u041F\u0434", 1, 1},
      {"the same character again", u"\u041F", u"\u041F\u041F", 1, 1},
      {"an emoji after another: its pair shares the high half", u"\U0001F3B9", u"\U0001F3B9\U0001F3BA", 2, 2},
      {"an emoji changed for another", u"x\U0001F3B9", u"x\U0001F3BA", 1, 2},
      {"a combining mark after its letter", u"e", u"e\u0301", 1, 1},
      {"deleting everything", u"\u041F\u0434", u"", 0, 0},
  };
  for (const ChangeCase& c : cases) {
    const TextSpan found = FirstBroughtInOutsideCp1252(c.before, c.after);
    EXPECT_EQ(found.length, c.length) << c.what;
    if (c.length) {
      EXPECT_EQ(found.start, c.start) << c.what;
    }
  }
}

}  // namespace
}  // namespace vexmora
