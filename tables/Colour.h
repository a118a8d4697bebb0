#pragma once
// Colours as the data files store them: Windows colour integers, low byte red, then green,
// then blue, top byte zero. 6712172 is 0x666B6C: red 0x6C, green 0x6B, blue 0x66.

#include <cstdint>

namespace vexmora {

using WinColour = uint32_t;

struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The one conversion from a Windows colour integer to its three components.
constexpr Rgb ToRgb(WinColour colour) {
  return Rgb{static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
             static_cast<uint8_t>((colour >> 16) & 0xFF)};
}

// The working colours of the lists, trees and plots.
inline constexpr WinColour kListBackground = 6712172;      // 0x666B6C, dark grey
inline constexpr WinColour kListText = 0xC0C0C0;           // silver
inline constexpr WinColour kGroupRowBackground = 9213335;  // 0x8C9597
inline constexpr WinColour kSelectedNode = 11383732;       // 0xADB3B4
inline constexpr WinColour kBlack = 0x000000;

}  // namespace vexmora
