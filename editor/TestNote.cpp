/*
 * Turns typed words into MIDI note numbers and builds the messages that start and stop them.
 * ParseNotes splits the text and has ReadNote judge each word, so one bad word throws before a
 * list is returned. SoundingNotes remembers the notes and channel of its last Start; Start and
 * LastWords both go through Stop first, so each Note Off goes to the channel its note was started
 * on.
 */
#include "TestNote.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "NoteMessages.h"

namespace vexmora {

namespace {

const char* const kHowToGive = "give names such as C4 or F#3, or numbers from 0 to 127.";

// A note's name or number; nothing when it is neither or lies outside 0..127.
std::optional<int> ReadNote(const std::string& word) {
  // An empty word would pass this test too and make stoi throw; take skips empty words before
  // calling.
  if (std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c); })) {
    if (word.size() > 3) return std::nullopt;
    const int n = std::stoi(word);
    return n <= kHighestNote ? std::optional<int>(n) : std::nullopt;
  }
  static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int pitch = kSteps[letter - 'A'];
  size_t at = 1;
  // Only a lower-case b after the letter is a flat, so "bb4" is B flat: 11 - 1 + 60 = 70.
  if (at < word.size() && (word[at] == '#' || word[at] == 'b')) pitch += word[at++] == '#' ? 1 : -1;
  const std::string octave = word.substr(at);
  const bool negative = !octave.empty() && octave[0] == '-';
  const std::string digits = octave.substr(negative ? 1 : 0);
  if (digits.size() != 1 || !std::isdigit(static_cast<unsigned char>(digits[0]))) return std::nullopt;
  // C4 gives 4 * 12 + 12 + 0 = 60 and C-1 gives 0. Cb4 gives 59, and G#9 gives 128, which the
  // range check refuses.
  const int note = (negative ? -(digits[0] - '0') : digits[0] - '0') * 12 + 12 + pitch;
  if (note < kLowestNote || note > kHighestNote) return std::nullopt;
  return note;
}

}  // namespace

std::vector<int> ParseNotes(const std::string& text) {
  std::vector<int> notes;
  std::string word;
  auto take = [&] {
    if (word.empty()) return;
    const std::optional<int> note = ReadNote(word);
    if (!note) throw NotesError(QuotedText(word) + " is not a note: " + kHowToGive);
    if (std::find(notes.begin(), notes.end(), *note) == notes.end()) notes.push_back(*note);
    word.clear();
  };
  for (char c : text) {
    if (c == ' ' || c == ',' || c == '\t')
      take();
    else
      word += c;
  }
  take();
  if (notes.empty()) throw NotesError(std::string("No note to play: ") + kHowToGive);
  // Counted after repeats are gone, so nine words naming eight different notes still pass.
  if (notes.size() > kMostChordNotes)
    throw NotesError("A chord holds at most " + std::to_string(kMostChordNotes) + " notes.");
  return notes;
}

std::string NotesText(const std::vector<int>& notes) {
  std::string text;
  for (int note : notes) text += (text.empty() ? "" : " ") + NoteName(note);
  return text;
}

Messages SoundingNotes::Start(const TestNote& note, int channel) {
  Messages messages = Stop();
  for (int n : note.notes) messages.push_back(BuildNoteOn(channel, n, note.velocity));
  notes_ = note.notes;
  channel_ = channel;
  return messages;
}

Messages SoundingNotes::Stop() {
  Messages messages;
  for (int n : notes_) messages.push_back(BuildNoteOff(channel_, n));
  notes_.clear();
  return messages;
}

Messages SoundingNotes::LastWords(int channel) {
  Messages messages = Stop();
  messages.push_back(BuildAllNotesOff(channel));
  return messages;
}

}  // namespace vexmora
