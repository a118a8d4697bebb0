#pragma once
// The empty lists as the window creates them: the header row and one blank row.

#include <array>

#include "Table.h"

namespace vexmora {

// Random list: "Number", "Function", "Values", "High", "Low", "Inp", "Off/F".
struct RndCol {
  enum : int { Number, Function, Values, High, Low, Inp, Off, Count };
};

// The random list's header row, the first line of its files.
inline constexpr std::array<const char*, RndCol::Count> kRandomListHeader = {"Number", "Function", "Values", "High",
                                                                             "Low",    "Inp",      "Off/F"};

// Clean-up list: "Number", "Function", "Values", "Inp", "Selected".
struct CleanCol {
  enum : int { Number, Function, Values, Inp, Selected, Count };
};

Table NewRandomList();
Table NewCleanUpList();
// The capture table has the definition table's eleven columns and headers.
Table NewCaptureTable();

}  // namespace vexmora
