#pragma once
// Random and clean-up lists name each entry's parameter row by its "Number" and its
// "Function". A list saved before rows moved (Moved.dat) is brought to the table as it is
// now when it loads, so that no entry reaches a row that holds another parameter or none.

#include <string>

#include "Errors.h"
#include "ListTables.h"
#include "Table.h"

namespace vexmora {

// Entries left out of a list: "Left out of the list (no parameter of that name at their
// number or where it moved): 370 (Old one), 371 (Other one)."
class LeftOutEntriesError : public Error {
 public:
  explicit LeftOutEntriesError(const std::string& entries)
      : Error("Left out of the list (no parameter of that name at their number or where it moved): " +
              entries + ".") {}
};

// Where a list keeps what the moves read and what a row made anew from the edit table
// takes; -1 for a column the list does not have.
struct ListColumns {
  int number, function, values, inp, selected, off;
};
inline constexpr ListColumns kRandomListColumns = {RndCol::Number, RndCol::Function, RndCol::Values,
                                                   RndCol::Inp,    -1,               RndCol::Off};
inline constexpr ListColumns kCleanUpListColumns = {CleanCol::Number, CleanCol::Function, CleanCol::Values,
                                                    CleanCol::Inp,    CleanCol::Selected, -1};

// Goes through the entries of `list` (rows 1 to the last but one) that carry a value (a
// "Values" text) at a number whose parameter has moved (a "Former" of MovedGrid). An entry
// named as the row at its number is now stays (a list saved with the table as it is); one
// named as the moved row moves to the row's number now, with all its cells; any other is
// removed. Entries at other numbers stay as they are, whatever they hold.
//
// A list of one row per table row, in row order (All.rnd and the lists saved from it), keeps
// that shape: it becomes one row per row of the table now, each moved entry in the row of
// its number now (over any entry there, so none is there twice), the rows it leaves and the
// rows new since then made from the edit table as All.rnd has them. Such a list is told by
// every "Number" being its row, or the row now of its row (as an earlier release renumbered
// moved entries in place), through the last former row at least. In a list of chosen
// entries a moved one takes its number now where it is, and an entry of the same row now
// elsewhere in the list goes.
//
// Throws LeftOutEntriesError naming the removed entries, once all are done.
void MoveEntriesOfMovedRows(Table& list, const ListColumns& cols, const Table& InputGrid, const Table& MovedGrid);

}  // namespace vexmora
