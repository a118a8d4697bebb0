#pragma once
// The check of the moved-rows table (Moved.dat) against the definition table as it is now.

#include <vector>

#include "DataCheck.h"
#include "Table.h"

namespace vexmora {

// Every listed row names a row that carries a value, by its number and its name, once; each
// "Former" is empty or a row number that no other row had then (neither another listed row nor
// a row that kept its number); and a sound file of the previous shape has another number of
// lines than one of the table now, so that a load can tell them apart.
std::vector<DataProblem> CheckMovedRows(const Table& MovedGrid, const Table& Datagrid, const Table& InputGrid);

}  // namespace vexmora
