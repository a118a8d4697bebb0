#pragma once
// Random and clean-up lists name each entry's parameter row by its "Number" and its
// "Function". A list saved before rows moved (Moved.dat) is brought to the table as it is
// now when it loads, so that no entry reaches a row that holds another parameter or none.

#include <string>

#include "Errors.h"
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

// Goes through the entries of `list` (rows 1 to the last but one) that carry a value (a
// "Values" text) at a number whose parameter has moved (a "Former" of MovedGrid). An entry
// named as the row at its number is now stays (a list saved with the table as it is); one
// named as the moved row takes the row's number now; any other is removed. Entries at other
// numbers stay as they are, whatever they hold. Throws LeftOutEntriesError naming the removed
// ones, once all are done.
void RenumberMovedEntries(Table& list, int numberCol, int functionCol, int valuesCol, const Table& InputGrid,
                          const Table& MovedGrid);

}  // namespace vexmora
