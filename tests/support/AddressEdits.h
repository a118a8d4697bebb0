#pragma once
// Changes to the addresses of a definition table and to the places of a record layout, for
// stand-ins that answer to other addresses and keep fields elsewhere.

#include <string>

#include "IntegerText.h"
#include "ParameterTables.h"
#include "RecordLayout.h"
#include "Table.h"

namespace vexmora::test {

// Rows a and b trade their columns "1" and "2".
inline void SwapAddresses(Table& table, int a, int b) {
  for (int col : {DefCol::Address1, DefCol::Address2}) {
    const std::string kept = table.Cell(col, a);
    table.SetCell(col, a, table.Cell(col, b));
    table.SetCell(col, b, kept);
  }
}

inline void Readdress(Table& table, int row, const std::string& id, const std::string& sub) {
  table.SetCell(DefCol::Address1, row, id);
  table.SetCell(DefCol::Address2, row, sub);
}

// Record.dat's row of definition row `nr` takes another place.
inline void PlaceField(Table& LayoutGrid, int nr, const char* byte, const char* bit, const char* bits) {
  for (int r = 1; r <= LayoutGrid.LastRow(); ++r)
    if (LayoutGrid.Cell(LayoutCol::Nr, r) == IntegerText(nr)) {
      LayoutGrid.SetCell(LayoutCol::Byte, r, byte);
      LayoutGrid.SetCell(LayoutCol::Bit, r, bit);
      LayoutGrid.SetCell(LayoutCol::Bits, r, bits);
    }
}

// Some fields of OSC1 Multisample elsewhere in the record, as a stand-in with another layout
// keeps them; the layout check still passes.
inline void MoveOsc1Fields(Table& LayoutGrid) {
  PlaceField(LayoutGrid, 19, "222", "5", "1");   // High Start Offset, out of byte 230
  PlaceField(LayoutGrid, 30, "224", "3", "16");  // Tune, over three bytes
  PlaceField(LayoutGrid, 21, "238", "0", "8");   // High Level and Delay change places
  PlaceField(LayoutGrid, 31, "233", "0", "8");
}

}  // namespace vexmora::test
