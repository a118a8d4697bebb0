#pragma once
// The headings of the definition table as the instrument's pages: a heading coloured
// $00D7D9DA is a page ("Edit - Filter"), one coloured as a category a sub-page ("Filter1"),
// a named one without colour a group ("FilterA f1"). Headings without a name only close groups.

#include <string>
#include <vector>

#include "Table.h"

namespace vexmora {

inline constexpr const char* kPageHeadingColour = "$00D7D9DA";

enum class HeadingLevel { Page, SubPage, Group, None };

// The level of row r; None for a value row and for a heading without a name.
HeadingLevel HeadingLevelOf(const Table& Datagrid, int r);

// The names of the page, sub-page and group that row r lies in, page first; those it lacks
// are left out.
std::vector<std::string> HeadingsAbove(const Table& Datagrid, int r);

// Where row r lies on the instrument: "Edit - Filter, Filter1, FilterA f1: Cutoff".
std::string InstrumentPlace(const Table& Datagrid, int r);

// The value rows of heading `heading`: those below it up to the next named heading of its
// level or above.
std::vector<int> RowsUnder(const Table& Datagrid, int heading);

}  // namespace vexmora
