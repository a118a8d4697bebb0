/*
 * Reads the page structure from row order: one scan climbs from a row to the headings it lies
 * under, another descends from a heading to the value rows it covers. Both compare HeadingLevel by
 * its declared order, Page lowest and None highest, so that order must stay. InstrumentPlace joins
 * what the climb finds.
 */
#include "RowHeadings.h"

#include "CategoryNumbering.h"
#include "ParameterTables.h"

namespace vexmora {

HeadingLevel HeadingLevelOf(const Table& Datagrid, int r) {
  if (!IsGroupRow(Datagrid, r) || Datagrid.Cell(DefCol::Name, r).empty()) return HeadingLevel::None;
  const std::string& colour = Datagrid.Cell(DefCol::Add2, r);
  if (colour == kPageHeadingColour) return HeadingLevel::Page;
  if (colour == kCategoryHeadingColour) return HeadingLevel::SubPage;
  return HeadingLevel::Group;
}

std::vector<std::string> HeadingsAbove(const Table& Datagrid, int r) {
  std::vector<std::string> names;
  // Only a heading above the last one found counts: a group of an earlier sub-page does not.
  HeadingLevel below = HeadingLevel::None;
  for (int h = r - 1; h >= 1 && below != HeadingLevel::Page; --h) {
    const HeadingLevel level = HeadingLevelOf(Datagrid, h);
    if (level >= below) continue;
    names.insert(names.begin(), Datagrid.Cell(DefCol::Name, h));
    below = level;
  }
  return names;
}

std::string InstrumentPlace(const Table& Datagrid, int r) {
  std::string text;
  for (const std::string& name : HeadingsAbove(Datagrid, r)) text += (text.empty() ? "" : ", ") + name;
  return text + (text.empty() ? "" : ": ") + Datagrid.Cell(DefCol::Name, r);
}

std::vector<int> RowsUnder(const Table& Datagrid, int heading) {
  const HeadingLevel level = HeadingLevelOf(Datagrid, heading);
  std::vector<int> rows;
  for (int r = heading + 1; r <= ParameterCount(Datagrid); ++r) {
    // None is above every named level, so value rows and nameless headings do not end a named
    // heading's scan. If `heading` is itself None, the next row ends it and the result is empty.
    if (HeadingLevelOf(Datagrid, r) <= level) break;
    if (IsOptionRow(Datagrid, r) || IsScalarRow(Datagrid, r)) rows.push_back(r);
  }
  return rows;
}

}  // namespace vexmora
