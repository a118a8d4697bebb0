// The test note: the notes as typed, and the Note Off that follows every Note On.
#include <gtest/gtest.h>

#include "NoteMessages.h"
#include "TestNote.h"

namespace vexmora {
namespace {

TEST(TestNote, NotesAreReadByNameOrNumber) {
  // A note is 12 * (octave + 1) plus its steps above C: F#3 is 48 + 6 = 54. An accidental may
  // cross the octave, so Cb4 is 59 and B#3 is 60. Spaces and commas separate notes, and one given
  // twice, as in "C4 60 c4", is kept once.
  const struct {
    const char* text;
    std::vector<int> notes;
  } cases[] = {
      {"C4", {60}},           {"60", {60}},          {"c4 e4 g4", {60, 64, 67}}, {"C4,E4, G4", {60, 64, 67}},
      {"F#3 Bb3", {54, 58}},  {"C-1 G9", {0, 127}},  {"0 127", {0, 127}},        {"  A4  ", {69}},
      {"C4 60 c4", {60}},     {"Cb4 B#3", {59, 60}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseNotes(c.text), c.notes) << c.text;
}

TEST(TestNote, WhatIsNoNoteIsRefusedByName) {
  // G#9 would be 128, one above the range, and the last chord has nine different notes. For "C4
  // H4" the message quotes just the part that fails.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "No note to play: give names such as C4 or F#3, or numbers from 0 to 127."},
      {" , ", "No note to play: give names such as C4 or F#3, or numbers from 0 to 127."},
      {"C4 H4", "'H4' is not a note: give names such as C4 or F#3, or numbers from 0 to 127."},
      {"128", "'128' is not a note: give names such as C4 or F#3, or numbers from 0 to 127."},
      {"G#9", "'G#9' is not a note: give names such as C4 or F#3, or numbers from 0 to 127."},
      {"C", "'C' is not a note: give names such as C4 or F#3, or numbers from 0 to 127."},
      {"-3", "'-3' is not a note: give names such as C4 or F#3, or numbers from 0 to 127."},
      {"C1 D1 E1 F1 G1 A1 B1 C2 D2", "A chord holds at most 8 notes."},
  };
  for (const auto& c : cases) {
    try {
      ParseNotes(c.text);
      ADD_FAILURE() << c.text;
    } catch (const NotesError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.text;
    }
  }
}

TEST(TestNote, NotesTextReadsBack) {
  EXPECT_EQ(NotesText({60, 64, 67}), "C4 E4 G4");
  EXPECT_EQ(NotesText({0, 61, 127}), "C-1 C#4 G9");
  // Covers the whole range, so each name written, sharps included, must read back as its own
  // number.
  for (int n = 0; n <= 127; ++n) EXPECT_EQ(ParseNotes(NotesText({n})), std::vector<int>{n});
}

TEST(TestNote, AChordStartsWithANoteOnForEachNoteAndStopsWithTheirNoteOffs) {
  SoundingNotes sounding;
  EXPECT_FALSE(sounding.Sounding());
  const Messages on = sounding.Start({{60, 64, 67}, 90, 500}, 2);
  // The low half of the status byte is the channel less one, so channel 2 gives 0x91 here and 0x81
  // in the Note Offs, which carry velocity 0x40.
  EXPECT_EQ(on, (Messages{{0x91, 60, 90}, {0x91, 64, 90}, {0x91, 67, 90}}));
  EXPECT_TRUE(sounding.Sounding());
  EXPECT_EQ(sounding.Stop(), (Messages{{0x81, 60, 0x40}, {0x81, 64, 0x40}, {0x81, 67, 0x40}}));
  EXPECT_FALSE(sounding.Sounding());
  EXPECT_TRUE(sounding.Stop().empty());  // each Note Off once
}

TEST(TestNote, PlayingAgainEndsWhatSoundsOnItsOwnChannelFirst) {
  SoundingNotes sounding;
  sounding.Start({{60}, 100, 500}, 1);
  // Note 60 began on channel 1, so its Note Off is 0x80 although the new chord goes to channel 16;
  // a Note Off on 16 would leave it sounding.
  EXPECT_EQ(sounding.Start({{62, 65}, 80, 500}, 16),
            (Messages{{0x80, 60, 0x40}, {0x9F, 62, 80}, {0x9F, 65, 80}}));
  EXPECT_EQ(sounding.Stop(), (Messages{{0x8F, 62, 0x40}, {0x8F, 65, 0x40}}));
}

TEST(TestNote, TheLastWordsEndWhatSoundsThenEveryNoteOfTheChannel) {
  SoundingNotes sounding;
  // Controller 123, All Notes Off, is due even when nothing sounds; otherwise it comes after the
  // single Note Offs.
  EXPECT_EQ(sounding.LastWords(5), (Messages{{0xB4, 123, 0}}));
  sounding.Start({{48, 55}, 100, 500}, 3);
  EXPECT_EQ(sounding.LastWords(3), (Messages{{0x82, 48, 0x40}, {0x82, 55, 0x40}, {0xB2, 123, 0}}));
  EXPECT_FALSE(sounding.Sounding());
}

TEST(NoteMessages, ReceivedNotesAreNamedForTheLog) {
  // A Note On with velocity 0 counts as a Note Off, as MIDI defines it. Controller 7, the program
  // change and the SysEx message give no text.
  const struct {
    std::vector<uint8_t> bytes;
    std::optional<std::string> text;
  } cases[] = {
      {{0x90, 60, 100}, "Note On C4 (60) velocity 100, channel 1"},
      {{0x9F, 61, 1}, "Note On C#4 (61) velocity 1, channel 16"},
      {{0x82, 0, 64}, "Note Off C-1 (0), channel 3"},
      {{0x90, 127, 0}, "Note Off G9 (127), channel 1"},
      {{0xB0, 123, 0}, "All Notes Off, channel 1"},
      {{0xB0, 7, 100}, std::nullopt},
      {{0xC0, 5}, std::nullopt},
      {{0xF0, 0x42, 0xF7}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DescribeNoteMessage(c.bytes.data(), c.bytes.size()), c.text);
}

}  // namespace
}  // namespace vexmora
