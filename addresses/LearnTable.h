#pragma once
// The learn table: a capture table that is a whole copy of the definition table, row r for
// definition row r, into which learning writes each row's address (columns "1" and "2"), its
// field in the program record (Byte, Bit, Bits) and what it found (Check). It lives in
// SyxData as Learn.sdt and is saved after each row, so learning can stop and go on later.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "Errors.h"
#include "RecordLayout.h"
#include "Table.h"

namespace vexmora {

inline constexpr const char* kLearnTableName = "Learn.sdt";
// The texts of column Check that mark a row as done.
inline constexpr const char* kCheckLearnt = "learnt";
inline constexpr const char* kCheckLearntOutside = "learnt, not in the dump";
inline constexpr const char* kCheckConfirmed = "confirmed";

// A learn table that does not belong to the definition table.
class LearnTableError : public Error {
 public:
  using Error::Error;
};

// Learn.sdt in the program's SyxData folder.
std::filesystem::path LearnTablePath(const std::filesystem::path& programDir);

// The definition table's rows in a capture table, nothing learnt yet.
Table StartLearnTable(const Table& Datagrid);

// Throws LearnTableError unless the table has the definition table's rows, each with its Nr. and Name.
void CheckLearnTable(const Table& Datagrid, const Table& SyxGrid);

// Whether CheckLearnTable passes.
bool IsLearnTable(const Table& Datagrid, const Table& SyxGrid);
// Whether row r has been learnt or confirmed.
bool IsRowDone(const Table& SyxGrid, int r);
// The rows of `rows` that are not done, in their order.
std::vector<int> RowsToLearn(const Table& SyxGrid, const std::vector<int>& rows);
// A loaded learn table's value rows still to learn; throws LearnTableError as CheckLearnTable.
std::vector<int> ResumeRows(const Table& Datagrid, const Table& SyxGrid);

// Row r learnt: its address, and its field, or none when the dump did not show it.
void WriteLearntRow(Table& SyxGrid, int r, uint32_t id, uint32_t sub, const RecordField* field);
// The fields of the done rows that name one, but row `except`'s.
std::vector<RecordField> LearntFields(const Table& SyxGrid, int except);
// The done row other than `except` with this address, if any.
std::optional<int> RowWithAddress(const Table& SyxGrid, uint32_t id, uint32_t sub, int except);

// "014C": an address word as columns "1" and "2" hold it.
std::string AddressText(uint32_t word);

}  // namespace vexmora
