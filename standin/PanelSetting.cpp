/*
 * Resolves a typed command, a parameter's name or row number followed by a value, to one row of
 * the definition table and an integer within that row's range. Names and option names may contain
 * spaces, so ResolvePanelSetting tries the possible splits, finds rows with RowsNamed and reads
 * the value with ValueFor. What goes wrong on the way is remembered and thrown as a PanelError
 * only when no split succeeds.
 */
#include "PanelSetting.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <variant>
#include <vector>

#include "IntegerText.h"
#include "ParameterTables.h"

namespace vexmora {

namespace {

// The casts matter: std::tolower is undefined for a negative char, which a byte above 127 can be.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Strips spaces only, not tabs. The result points into the caller's text, which must outlive it.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsValueRow(const Table& Datagrid, int r) { return IsOptionRow(Datagrid, r) || IsScalarRow(Datagrid, r); }

std::string RowText(const Table& Datagrid, int r) {
  return "row " + std::to_string(r) + " (" + Datagrid.Cell(DefCol::Name, r) + ")";
}

// "21 and 39", "151, 257 and 358".
std::string RowList(const std::vector<int>& rows) {
  std::string text;
  for (size_t i = 0; i < rows.size(); ++i)
    text += (i == 0 ? "" : i + 1 == rows.size() ? " and " : ", ") + std::to_string(rows[i]);
  return text;
}

// The row of that number, or every value row of that name.
std::vector<int> RowsNamed(std::string_view name, const Table& Datagrid) {
  std::vector<int> rows;
  int32_t nr = 0;
  // Integer text is taken as a row number and never looked up as a name; a number out of range or
  // on a row without a value gives an empty list.
  if (TryReadInteger(name, nr)) {
    if (nr >= 1 && nr <= ParameterCount(Datagrid) && IsValueRow(Datagrid, nr)) rows.push_back(nr);
    return rows;
  }
  for (int r = 1; r <= ParameterCount(Datagrid); ++r)
    if (IsValueRow(Datagrid, r) && SameText(Datagrid.Cell(DefCol::Name, r), name)) rows.push_back(r);
  return rows;
}

// The value a text means on row r, or why it means none.
std::variant<int32_t, std::string> ValueFor(int r, std::string_view text, const Table& Datagrid, const Table& OptGrid) {
  const int32_t low = ReadIntegerCell(Datagrid, DefCol::Low, r), high = ReadIntegerCell(Datagrid, DefCol::High, r);
  const std::string quoted = QuotedText(std::string(text));
  int32_t value = 0;
  // Integers come first, so "2" on an option row means value 2 even if some option is named "2".
  if (!TryReadInteger(text, value)) {
    if (!IsOptionRow(Datagrid, r)) return quoted + " is not a valid integer value";
    const std::vector<std::string> names = OptionList(OptGrid, OptionListOf(Datagrid, r));
    // An option's value is its index in the list, so the search starts no lower than 0 and ends at
    // High or the list's end, whichever comes first.
    for (value = std::max(low, 0); value <= high && value < static_cast<int32_t>(names.size()); ++value)
      if (SameText(names[static_cast<size_t>(value)], text)) return value;
    return quoted + " names no option of " + RowText(Datagrid, r);
  }
  if (value < low || value > high)
    return quoted + " is outside " + std::to_string(low) + "..." + std::to_string(high) + " of " + RowText(Datagrid, r);
  return value;
}

}  // namespace

PanelSetting ResolvePanelSetting(const std::string& command, const Table& Datagrid, const Table& OptGrid) {
  const std::string_view text = Trimmed(command);
  std::vector<int> ambiguous;
  std::string ambiguousName, problem;
  // Every split at a space into NAME and VALUE, the longest name first.
  for (size_t p = text.rfind(' '); p != std::string_view::npos && p > 0; p = text.rfind(' ', p - 1)) {
    const std::string_view name = Trimmed(text.substr(0, p)), value = Trimmed(text.substr(p + 1));
    if (name.empty() || value.empty()) continue;
    const std::vector<int> rows = RowsNamed(name, Datagrid);
    // An ambiguous name does not end the search, as a shorter name may still match a single row.
    // The first one found, the longest, is kept for the message.
    if (rows.size() > 1 && ambiguous.empty()) {
      ambiguous = rows;
      ambiguousName = name;
    }
    if (rows.size() != 1) continue;
    const auto meant = ValueFor(rows.front(), value, Datagrid, OptGrid);
    if (const int32_t* v = std::get_if<int32_t>(&meant)) return {rows.front(), *v};
    if (problem.empty()) problem = std::get<std::string>(meant);
  }
  // Ambiguity is reported before a bad value, and the general message is left for commands where
  // no split matched a row.
  if (!ambiguous.empty())
    throw PanelError(QuotedText(ambiguousName, '"') + " names rows " + RowList(ambiguous) +
                     ": give the row's number instead");
  if (!problem.empty()) throw PanelError(problem);
  throw PanelError("set wants a parameter's name or number and a value, not " + QuotedText(std::string(text)));
}

}  // namespace vexmora
