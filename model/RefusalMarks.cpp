/*
 * Keeps the list of parameter rows whose last answer was a refusal, newest first, and words it as
 * a status line. Take updates the list from each answer and the message it belongs to; refusals
 * that match no row are only counted. Clear forgets both.
 */
#include "RefusalMarks.h"

#include <algorithm>

#include "MessageRows.h"
#include "ParameterTables.h"

namespace vexmora {

std::vector<int> RefusalMarks::Take(const Table& Datagrid, InstrumentAnswer answer,
                                    const std::vector<uint8_t>& message) {
  const std::vector<int> rows = RowsOfMessage(Datagrid, message);
  const bool refused = answer == InstrumentAnswer::LoadError || answer == InstrumentAnswer::FormatError;
  if (refused) {
    anyRefused_ = true;
    if (rows.empty()) ++withoutRow_;
  }
  for (int row : rows) {
    // The old mark goes whatever the answer, so a row appears at most once and a later acceptance
    // unmarks it. A repeated refusal moves the row to the front.
    const auto at = std::find_if(marked_.begin(), marked_.end(), [row](const auto& m) { return m.first == row; });
    if (at != marked_.end()) marked_.erase(at);
    if (refused) marked_.insert(marked_.begin(), {row, answer});
  }
  return rows;
}

std::vector<int> RefusalMarks::Clear() {
  // Collected before the list is emptied, so the caller learns which rows lost their mark.
  std::vector<int> rows;
  for (const auto& [row, answer] : marked_) rows.push_back(row);
  marked_.clear();
  withoutRow_ = 0;
  anyRefused_ = false;
  return rows;
}

bool RefusalMarks::IsMarked(int row) const {
  return std::any_of(marked_.begin(), marked_.end(), [row](const auto& m) { return m.first == row; });
}

std::string RefusalMarks::StatusText(const Table& Datagrid) const {
  if (marked_.empty() && withoutRow_ == 0) return {};
  std::string text = "Refused: ";
  for (size_t i = 0; i < marked_.size() && i < kNamed; ++i) {
    const auto& [row, answer] = marked_[i];
    if (i > 0) text += ", ";
    text += std::to_string(row) + " " + Datagrid.Cell(DefCol::Name, row);
    if (answer == InstrumentAnswer::FormatError) text += " (format error)";
  }
  // With two marks more than kNamed, this adds " and 2 more".
  if (marked_.size() > kNamed) text += " and " + std::to_string(marked_.size() - kNamed) + " more";
  if (withoutRow_ > 0) {
    // The separator is needed only when named rows come before the count.
    if (!marked_.empty()) text += "; ";
    text += withoutRow_ == 1 ? "1 message without a parameter row"
                             : std::to_string(withoutRow_) + " messages without a parameter row";
  }
  return text;
}

}  // namespace vexmora
