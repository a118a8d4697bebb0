#pragma once
// Who made the program, as the caption and the sponsor window name them.

namespace vexmora {

inline constexpr const char* kProgramName = "Vexmora Editor";
inline constexpr const char* kCreditLine = " - sound editor for the Korg Triton, by the Vexmora developers";
inline constexpr const char* kAuthorLine = "Written by the Vexmora developers, 2026";
// The project's mail address for donations.
inline constexpr const char* kPostalLine = "Vexmora Editor project, Postfach 1234, 12345 Musterstadt, Germany";

}  // namespace vexmora
