/*
 * Builds the empty list tables from their header arrays, one column per header text, and completes
 * capture tables that have fewer columns.
 */
#include "ListTables.h"

#include <span>

#include "ParameterTables.h"

namespace vexmora {

namespace {

Table WithHeader(std::span<const char* const> header) {
  Table t(static_cast<int>(header.size()), 2);
  int col = 0;
  for (const char* text : header) t.SetCell(col++, 0, text);
  return t;
}

}  // namespace

Table NewRandomList() { return WithHeader(kRandomListHeader); }

Table NewCleanUpList() { return WithHeader(kCleanUpListHeader); }

Table NewCaptureTable() {
  Table t = WithHeader(kDefinitionHeader);
  AddCaptureColumns(t);
  return t;
}

void AddCaptureColumns(Table& SyxGrid) {
  // The table is only ever widened, here from 11 columns to 15, and the loop fills only blank
  // headers, so a second call changes nothing.
  if (SyxGrid.ColCount() < CaptureCol::Count) SyxGrid.SetColCount(CaptureCol::Count);
  for (int c = DefCol::Count; c < CaptureCol::Count; ++c)
    if (SyxGrid.Cell(c, 0).empty()) SyxGrid.SetCell(c, 0, kCaptureExtraHeader[c - DefCol::Count]);
}

}  // namespace vexmora
