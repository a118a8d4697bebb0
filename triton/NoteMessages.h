#pragma once
// The channel messages of the test note: Note On, Note Off and All Notes Off, each a whole
// message of its own, never inside a System Exclusive one.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vexmora {

inline constexpr uint8_t kNoteOff = 0x80;
inline constexpr uint8_t kNoteOn = 0x90;
inline constexpr uint8_t kControlChange = 0xB0;
inline constexpr uint8_t kAllNotesOffController = 123;
// The release velocity of a Note Off where nothing asks for another.
inline constexpr uint8_t kNoteOffVelocity = 0x40;
inline constexpr int kLowestNote = 0;
inline constexpr int kHighestNote = 127;

// On the channel `channel` (1 to 16); note 0 to 127, velocity 1 to 127.
std::vector<uint8_t> BuildNoteOn(int channel, int note, int velocity);
std::vector<uint8_t> BuildNoteOff(int channel, int note);
std::vector<uint8_t> BuildAllNotesOff(int channel);

// "C4" for 60, "C#4" for 61, "C-1" for 0: middle C is C4, as the instrument shows it.
std::string NoteName(int note);
// What a received Note On, Note Off or All Notes Off is, for a log: "Note On C4 (60) velocity
// 100, channel 1"; nothing for any other message.
std::optional<std::string> DescribeNoteMessage(const uint8_t* bytes, size_t length);

}  // namespace vexmora
