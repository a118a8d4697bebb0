/*
 * Builds the three-byte channel messages that start and stop a note, and turns received ones into
 * log text. The builders mask their arguments instead of refusing them, so a number out of range
 * wraps; the describing side returns nothing for what it does not know.
 */
#include "NoteMessages.h"

namespace vexmora {

namespace {

// Channels count from 1 outside and from 0 in the status byte: a Note On for channel 16 starts
// with 0x9F.
uint8_t StatusOn(uint8_t kind, int channel) { return static_cast<uint8_t>(kind | ((channel - 1) & 0x0F)); }

}  // namespace

std::vector<uint8_t> BuildNoteOn(int channel, int note, int velocity) {
  return {StatusOn(kNoteOn, channel), static_cast<uint8_t>(note & 0x7F), static_cast<uint8_t>(velocity & 0x7F)};
}

std::vector<uint8_t> BuildNoteOff(int channel, int note) {
  return {StatusOn(kNoteOff, channel), static_cast<uint8_t>(note & 0x7F), kNoteOffVelocity};
}

std::vector<uint8_t> BuildAllNotesOff(int channel) {
  return {StatusOn(kControlChange, channel), kAllNotesOffController, 0x00};
}

std::string NoteName(int note) {
  static const char* const kNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  // For 61, 61 % 12 is 1 and 61 / 12 - 1 is 4, giving C#4. The note must not be negative, or the
  // index would be too.
  return std::string(kNames[note % 12]) + std::to_string(note / 12 - 1);
}

std::optional<std::string> DescribeNoteMessage(const uint8_t* bytes, size_t length) {
  if (length != 3 || bytes[1] > 0x7F || bytes[2] > 0x7F) return std::nullopt;
  const uint8_t kind = bytes[0] & 0xF0;
  const std::string channel = ", channel " + std::to_string((bytes[0] & 0x0F) + 1);
  const std::string note = NoteName(bytes[1]) + " (" + std::to_string(bytes[1]) + ")";
  // A Note On of velocity 0 is a Note Off.
  if (kind == kNoteOn && bytes[2] > 0)
    return "Note On " + note + " velocity " + std::to_string(bytes[2]) + channel;
  if (kind == kNoteOn || kind == kNoteOff) return "Note Off " + note + channel;
  if (kind == kControlChange && bytes[1] == kAllNotesOffController) return "All Notes Off" + channel;
  return std::nullopt;
}

}  // namespace vexmora
