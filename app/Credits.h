#pragma once
// Who made the program, as the main window and the sponsor window name them.

#include <string>
#include <string_view>

namespace vexmora {

inline constexpr const char* kProgramName = "Vexmora Editor";
// After the program's name in the title at start, and on the right of the status line always.
inline constexpr const char* kCredit = "sound editor for the Korg Triton, by the Vexmora developers";
inline constexpr const char* kAuthorLine = "Written by the Vexmora developers, 2026";

// Where the sponsor window sends the user: the project's home once it has one (the build's
// VEXMORA_HOMEPAGE), until then what helps it most, since it has no postal address.
inline std::string SponsorAddressLine(std::string_view home) {
  // It ends the sentence "Please make a contribution by sending money by mail to".
  if (home.empty())
    return "the project once it has a postal address. Until then, share an address table learnt from your Triton.";
  return "the Vexmora Editor project, " + std::string(home) + ".";
}

}  // namespace vexmora
