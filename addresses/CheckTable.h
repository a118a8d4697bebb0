#pragma once
// The capture table as the address check and learning fill it: a copy of the definition
// table's rows, each with the place of its field in the record and what was found for it,
// coloured by what was found. Saved, it is a definition table that others can take.

#include "AddressCheck.h"
#include "Colour.h"
#include "RecordLayout.h"
#include "Table.h"

namespace vexmora {

inline constexpr WinColour kConfirmedRow = 0x3A6B2E;  // dark green
inline constexpr WinColour kProblemRow = 0x343480;    // dark red
inline constexpr WinColour kLearntRow = 0x28606E;     // dark ochre

// The definition table's rows as a learn table, Byte, Bit and Bits from the layout.
Table CaptureTableFromDefinitions(const Table& Datagrid, const RecordLayout& layout);
// Whether any row below the header holds text.
bool HoldsCapture(const Table& SyxGrid);

// Writes each checked row's finding into Check and colours the row; a row whose field took the
// value also gets the field's place. The capture table must hold the definition rows.
void WriteCheckResult(Table& SyxGrid, const Table& Datagrid, const RecordLayout& layout,
                      const AddressCheckResult& result);
// Colours each row by the finding its Check column holds: confirmed, learnt, or a problem.
void ColourCaptureRows(Table& SyxGrid);

}  // namespace vexmora
