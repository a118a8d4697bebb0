/*
 * Gathers every broken rule of the moved-rows table as a problem instead of stopping at the first.
 * One pass checks each row on its own and fills two maps, from current and from former row numbers
 * to the line that names them. The rules that need the whole list run afterwards on those maps.
 */
#include "MovedRowsCheck.h"

#include <map>
#include <string>

#include "IntegerText.h"
#include "MovedRows.h"
#include "ParameterTables.h"
#include "SoundFile.h"
#include "SoundFileShapes.h"

namespace vexmora {

namespace {

bool IsBlank(const Table& MovedGrid, int i) {
  for (int c = 0; c < MovedCol::Count; ++c)
    if (!MovedGrid.Cell(c, i).empty()) return false;
  return true;
}

}  // namespace

std::vector<DataProblem> CheckMovedRows(const Table& MovedGrid, const Table& Datagrid, const Table& InputGrid) {
  std::vector<DataProblem> problems;
  auto problem = [&](int i, const char* column, const std::string& message) {
    problems.push_back({"Moved.dat", i, column, message});
  };
  const int n = ParameterCount(Datagrid);
  std::map<int32_t, int> listed, formers;
  for (int i = 1; i <= MovedGrid.LastRow(); ++i) {
    if (IsBlank(MovedGrid, i)) continue;
    int32_t row = 0;
    // The range test comes before CarriesValue, so that is asked only about rows 1 to n. A row
    // that fails here never enters the maps.
    if (!TryReadInteger(MovedGrid.Cell(MovedCol::Nr, i), row) || row < 1 || row > n || !CarriesValue(InputGrid, row)) {
      problem(i, "Nr.", "must be the number of a row of Data2.dat that carries a value");
      continue;
    }
    if (!listed.emplace(row, i).second) problem(i, "Nr.", "row " + IntegerText(row) + " is listed twice");
    if (MovedGrid.Cell(MovedCol::Name, i) != Datagrid.Cell(DefCol::Name, row))
      problem(i, "Name", "must be \"" + Datagrid.Cell(DefCol::Name, row) + "\", the name of row " + IntegerText(row));
    const std::string& text = MovedGrid.Cell(MovedCol::Former, i);
    int32_t former = 0;
    if (text.empty()) continue;
    if (!TryReadInteger(text, former) || former < 1) {
      problem(i, "Former", "must be empty (a new row) or the number of the row it had");
      continue;
    }
    if (!formers.emplace(former, i).second)
      problem(i, "Former", "row " + IntegerText(former) + " is the former row of two rows");
  }
  // With a former number 5, row 5 carrying a value now and no line listing row 5, row 5 never
  // moved, so the claim clashes. A former number above n passes, since no present row can have
  // kept it.
  for (const auto& [former, i] : formers)
    if (former <= n && CarriesValue(InputGrid, former) && !listed.count(former))
      problem(i, "Former", "row " + IntegerText(former) + " kept its number: no other row can have been there");
  // An empty list means nothing moved, so equal line counts are then no problem.
  if (!listed.empty() && FormerSoundFileLineCount(InputGrid, MovedGrid) == SoundFileLineCount(InputGrid))
    problem(-1, "", "a sound file of the previous shape has as many lines as one of the table now: a load cannot "
                    "tell them apart");
  return problems;
}

}  // namespace vexmora
