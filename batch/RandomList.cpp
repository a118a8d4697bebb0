/*
 * Fills, flags and colours the random list. Most passes walk the rows below the header and change
 * the off flag, which the drawing commands test to see whether an entry takes part. Some look up a
 * parameter by the entry's "Number", others by the row's own position, and the two agree only in a
 * list with one row per parameter in table order.
 */
#include "RandomList.h"

#include "Colour.h"
#include "IntegerText.h"
#include "ListTables.h"
#include "ParameterTables.h"

namespace vexmora {

void PrepareRandomList(Table& RndGrid, const Table& InputGrid) {
  for (int i = 1; i <= RndGrid.LastRow(); ++i) {
    if (!RndGrid.Cell(RndCol::Values, i).empty()) RndGrid.SetCell(RndCol::Off, i, kOffFlag);
    // Rows without a "Values" text are copied too, and by position, so row i of the list must
    // stand for row i of the edit table.
    RndGrid.SetCell(RndCol::Inp, i, InputGrid.Cell(EditCol::Input, i));
  }
}

void SwitchAllEntriesOff(Table& RndGrid) {
  for (int i = 1; i <= RndGrid.LastRow(); ++i)
    if (!RndGrid.Cell(RndCol::Values, i).empty()) RndGrid.SetCell(RndCol::Off, i, kOffFlag);
}

void ColourRandomList(const Table& Datagrid, Table& RndGrid) {
  bool havePar = false;
  int p = 0;
  for (int d = 1; d <= RndGrid.LastRow(); ++d) {
    if (!RndGrid.Cell(RndCol::Number, d).empty()) {
      p = ReadIntegerCell(RndGrid, RndCol::Number, d);
      havePar = true;
    }
    // Rows above the first number have no parameter to look up yet.
    if (!havePar) continue;
    if (IsGroupRow(Datagrid, p) && !Datagrid.Cell(DefCol::Name, p).empty()) {
      RndGrid.SetRowBackground(d, kGroupRowBackground);
      RndGrid.SetRowTextColour(d, kBlack);
    }
    // Comes after the group colour so that the row's own colour wins; a group row keeps its black
    // text.
    if (!Datagrid.Cell(DefCol::Add2, p).empty())
      RndGrid.SetRowBackground(d, static_cast<WinColour>(ReadIntegerCell(Datagrid, DefCol::Add2, p)));
  }
}

void SwitchCategory(const Table& Datagrid, Table& RndGrid, int tag, bool ticked) {
  // Categories are compared as text, so tag 3 matches "3" but not "03".
  const std::string tagText = IntegerText(tag);
  for (int i = 1; i <= RndGrid.LastRow(); ++i)
    if (i <= Datagrid.LastRow() && Datagrid.Cell(DefCol::Add3, i) == tagText)
      RndGrid.SetCell(RndCol::Off, i, ticked ? "" : kOffFlag);
}

void SwitchAllEntries(Table& RndGrid, bool on) {
  for (int i = 1; i <= RndGrid.LastRow(); ++i)
    if (!RndGrid.Cell(RndCol::Values, i).empty()) RndGrid.SetCell(RndCol::Off, i, on ? "" : kOffFlag);
}

void NormaliseOffFlag(Table& RndGrid, int row) {
  // IsVisited compares with the capital letter only, so an entry left at "f" would still be drawn.
  if (RndGrid.Cell(RndCol::Off, row) == "f") RndGrid.SetCell(RndCol::Off, row, kOffFlag);
}

void AddToRandomList(Table& RndGrid, const Table& InputGrid, int paramRow) {
  const int last = RndGrid.LastRow();
  RndGrid.SetCell(RndCol::Number, last, IntegerText(paramRow));
  RndGrid.SetCell(RndCol::Function, last, InputGrid.Cell(EditCol::Function, paramRow));
  // The bounds and the flag stay as the blank row has them: for RandomizeList an empty bound means
  // the parameter's own, and an empty flag means on.
  RndGrid.SetCell(RndCol::Values, last, InputGrid.Cell(EditCol::Values, paramRow));
  RndGrid.AppendRow();
}

}  // namespace vexmora
