#pragma once
// The definition table (one row per parameter or group heading), the option lists (column k
// names the values of list k, value 0 in row 0) and the edit table built from them, which
// holds the current sound. Row r of the definition and of the edit table is parameter r.

#include <array>
#include <string>
#include <vector>

#include "Table.h"

namespace vexmora {

// Columns of the definition table (and of the capture table, which shares its layout).
struct DefCol {
  enum : int { Nr, Name, Type, High, Low, Address1, Address2, Captured, Add1, Add2, Add3, Count };
};

// The definition table's header row, the first line of its file.
inline constexpr std::array<const char*, DefCol::Count> kDefinitionHeader = {"Nr.", "Name", "Type", "High", "Low", "1",
                                                                             "2",   "3",    "Add1", "Add2", "Add3"};

// Columns of the edit table.
struct EditCol {
  enum : int { Function, Values, Input, Selected, Count };
};

inline constexpr const char* kTypeOption = "opt";
inline constexpr const char* kTypeScalar = "scl";
inline constexpr const char* kGroupMark = "c";

// The tables as the window holds them before anything is loaded.
Table NewDefinitionTable();
Table NewOptionLists();
Table NewEditTable();  // header "Function", "Values", "Input", "Selected" and one empty row

// Number of parameter rows N: the definition table's rows below its header.
int ParameterCount(const Table& Datagrid);

// One edit row per definition row with its name, then the blank last row: N + 2 rows.
void BuildEditRows(const Table& Datagrid, Table& InputGrid);

// "Low...High" on every row that is not a group row; black text on group rows, the group
// colour on named group rows, and an "Add2" colour over both. Throws ConversionError for an
// "Add2" that is not integer text, leaving the rows before it done.
void WriteRangeTextsAndColours(const Table& Datagrid, Table& InputGrid);

// "0" into "Input" of every row with a "Low" (on "opt" and "scl" rows whose range does not hold
// 0, the end of the range nearer to 0), and into "Selected" that option's name on "opt" rows or
// the number on "scl" rows. Nothing is sent.
void WriteInitialValues(const Table& Datagrid, const Table& OptGrid, Table& InputGrid);

// Lookups on parameter row r, read from the cells at every use.
bool IsGroupRow(const Table& Datagrid, int r);
bool IsOptionRow(const Table& Datagrid, int r);
bool IsScalarRow(const Table& Datagrid, int r);
// Column "Add1" means one thing on each kind of row: the group mark "c" on a group row
// (IsGroupRow), the number of the option list on an "opt" row, the graph on an "scl" row.
// The option list that names the values of "opt" row r; CellConversionError when it is no number.
int OptionListOf(const Table& Datagrid, int r);
// The graph that "scl" row r feeds, as its cell's text ("1" to "3"), or empty when it feeds none.
const std::string& GraphOf(const Table& Datagrid, int r);
// Name of value v of an "opt" row: option-list cell (Add1, v); empty beyond the list.
// Throws ConversionError when "Add1" is not integer text.
std::string OptionName(const Table& Datagrid, const Table& OptGrid, int r, int v);
// The names of option list k, from row 0 down to the last before the first empty cell below row 0.
std::vector<std::string> OptionList(const Table& OptGrid, int k);
// A row whose "Values" text is not empty carries a value; headings do not.
bool CarriesValue(const Table& InputGrid, int r);

// What is wrong with an address cell (column "1" or "2") as a parameter-change message would
// carry it, or the empty text when it is four hexadecimal digits of two bytes below 80h.
std::string AddressCellProblem(const std::string& text);

}  // namespace vexmora
