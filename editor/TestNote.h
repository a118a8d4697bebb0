#pragma once
// The test note the editor plays so that a sound is heard without the instrument's keyboard:
// its notes as the user types them, and which notes sound, so that each Note On is followed
// by its Note Off, also when the port is about to close.

#include <cstdint>
#include <string>
#include <vector>

#include "Errors.h"

namespace vexmora {

// A note or a chord played at one velocity for a time.
struct TestNote {
  std::vector<int> notes{60};
  int velocity = 100;
  int lengthMs = 500;
};

inline constexpr size_t kMostChordNotes = 8;

// Notes typed that are not notes; the text says which and what is taken.
class NotesError : public Error {
 public:
  using Error::Error;
};

// "C4 E4 G4", "60 64 67" or both mixed, apart by spaces or commas: names with an optional "#" or
// "b" and an octave from -1 to 9 (C4 is 60), or numbers 0 to 127. A note given twice sounds
// once. Throws NotesError for no note, one that is neither, or more than kMostChordNotes.
std::vector<int> ParseNotes(const std::string& text);
// The notes by their names, apart by spaces: what ParseNotes reads back.
std::string NotesText(const std::vector<int>& notes);

using Messages = std::vector<std::vector<uint8_t>>;

// The notes that sound now and the channel they went on.
class SoundingNotes {
 public:
  // Starts `note` on `channel`: the Note Offs of what still sounds come first, then a Note On
  // for each of its notes.
  Messages Start(const TestNote& note, int channel);
  // The Note Offs of what sounds; afterwards nothing does.
  Messages Stop();
  // Before the port closes: the Note Offs of what sounds, then All Notes Off on `channel`, for
  // whatever else the instrument still holds.
  Messages LastWords(int channel);
  bool Sounding() const { return !notes_.empty(); }

 private:
  std::vector<int> notes_;
  int channel_ = 1;
};

}  // namespace vexmora
