#pragma once
// The empty lists as the window creates them: the header row and one blank row.

#include <array>

#include "ParameterTables.h"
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

// The clean-up list's header row, the first line of its files.
inline constexpr std::array<const char*, CleanCol::Count> kCleanUpListHeader = {"Number", "Function", "Values", "Inp",
                                                                                "Selected"};

// The capture table's columns beyond the definition table's: where the row's field lies in the
// program record, as learnt from the instrument or as checked, and what learning or the address
// check found for the row.
struct CaptureCol {
  enum : int { Byte = DefCol::Count, Bit, Bits, Check, Count };
};
inline constexpr std::array<const char*, 4> kCaptureExtraHeader = {"Byte", "Bit", "Bits", "Check"};
static_assert(int{CaptureCol::Count} == int{DefCol::Count} + 4);

Table NewRandomList();
Table NewCleanUpList();
// The capture table has the definition table's eleven columns and headers, then "Byte", "Bit",
// "Bits" and "Check".
Table NewCaptureTable();
// Gives a capture table loaded from a file of eleven columns (a copy of Data2.dat, say) the
// four after them, with their headers.
void AddCaptureColumns(Table& SyxGrid);

}  // namespace vexmora
