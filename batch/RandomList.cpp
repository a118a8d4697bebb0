#include "RandomList.h"

#include "Colour.h"
#include "IntegerText.h"
#include "ListTables.h"
#include "ParameterTables.h"

namespace vexmora {

void PrepareRandomList(Table& rnd, const Table& edit) {
  for (int i = 1; i <= rnd.LastRow(); ++i) {
    if (!rnd.Cell(RndCol::Values, i).empty()) rnd.SetCell(RndCol::Off, i, kOffFlag);
    rnd.SetCell(RndCol::Inp, i, edit.Cell(EditCol::Input, i));
  }
}

void SwitchAllEntriesOff(Table& rnd) {
  for (int i = 1; i <= rnd.LastRow(); ++i)
    if (!rnd.Cell(RndCol::Values, i).empty()) rnd.SetCell(RndCol::Off, i, kOffFlag);
}

void ColourRandomList(const Table& defs, Table& rnd) {
  bool havePar = false;
  int p = 0;
  for (int d = 1; d <= rnd.LastRow(); ++d) {
    if (!rnd.Cell(RndCol::Number, d).empty()) {
      p = ReadIntegerCell(rnd, RndCol::Number, d);
      havePar = true;
    }
    if (!havePar) continue;
    if (IsGroupRow(defs, p) && !defs.Cell(DefCol::Name, p).empty()) {
      rnd.SetRowBackground(d, kGroupRowBackground);
      rnd.SetRowTextColour(d, kBlack);
    }
    if (!defs.Cell(DefCol::Add2, p).empty())
      rnd.SetRowBackground(d, static_cast<WinColour>(ReadIntegerCell(defs, DefCol::Add2, p)));
  }
}

void SwitchCategory(const Table& defs, Table& rnd, int tag, bool ticked) {
  const std::string tagText = IntegerText(tag);
  for (int i = 1; i <= rnd.LastRow(); ++i)
    if (i <= defs.LastRow() && defs.Cell(DefCol::Add3, i) == tagText)
      rnd.SetCell(RndCol::Off, i, ticked ? "" : kOffFlag);
}

void SwitchAllEntries(Table& rnd, bool on) {
  for (int i = 1; i <= rnd.LastRow(); ++i)
    if (!rnd.Cell(RndCol::Values, i).empty()) rnd.SetCell(RndCol::Off, i, on ? "" : kOffFlag);
}

void NormaliseOffFlag(Table& rnd, int row) {
  if (rnd.Cell(RndCol::Off, row) == "f") rnd.SetCell(RndCol::Off, row, kOffFlag);
}

void AddToRandomList(Table& rnd, const Table& edit, int paramRow) {
  const int last = rnd.LastRow();
  rnd.SetCell(RndCol::Number, last, IntegerText(paramRow));
  rnd.SetCell(RndCol::Function, last, edit.Cell(EditCol::Function, paramRow));
  rnd.SetCell(RndCol::Values, last, edit.Cell(EditCol::Values, paramRow));
  rnd.AppendRow();
}

}  // namespace vexmora
