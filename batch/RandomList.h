#pragma once
// The random list: one entry per parameter row with its own bounds, the value it last knew
// and an on/off flag ("F" is off). Category boxes switch the entries of one category.

#include <string>

#include "Table.h"

namespace vexmora {

inline constexpr const char* kOffFlag = "F";

// After loading "All.rnd": every entry with a "Values" text off, and "Inp" copied from the
// edit table's "Input" of the same row number.
void PrepareRandomList(Table& RndGrid, const Table& InputGrid);

// After loading a list file: every entry with a "Values" text off.
void SwitchAllEntriesOff(Table& RndGrid);

// Group rows in the group colour with black text, "Add2" colours over them, through each
// row's "Number" (an empty "Number" keeps the row above's). ConversionError on a "Number" or
// "Add2" that is not a number, the rows before done.
void ColourRandomList(const Table& Datagrid, Table& RndGrid);

// The rows whose definition row of the same number has category `tag`: on when ticked.
void SwitchCategory(const Table& Datagrid, Table& RndGrid, int tag, bool ticked);

// Every entry with a "Values" text on or off; the header keeps its text.
void SwitchAllEntries(Table& RndGrid, bool on);

// A lower-case "f" typed as the flag of the current row becomes "F".
void NormaliseOffFlag(Table& RndGrid, int row);

// Appends an entry for a parameter row into the list's last row, then a blank row.
void AddToRandomList(Table& RndGrid, const Table& InputGrid, int paramRow);

}  // namespace vexmora
