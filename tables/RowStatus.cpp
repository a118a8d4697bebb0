/*
 * Keeps row statuses in a map keyed by a row's headings and name, and moves that map to and from a
 * table file. A key missing from the map reads as a guess, so marking a row as guessed just
 * removes its entry. Reading takes the copy that data.File gives, while writing and setting aside
 * concern only the one at data.Target. The enum's values double as indexes into the words and the
 * summary's counts.
 */
#include "RowStatus.h"

#include <array>

#include "Errors.h"
#include "FileIo.h"
#include "ParameterTables.h"
#include "RowHeadings.h"
#include "TableFile.h"
#include "TextCodec.h"

namespace vexmora {

namespace {

// Indexed by RowStatusKind, so the words stand in the enum's order: Guessed 0, Learnt 1, Confirmed
// 2.
constexpr std::array<const char*, 3> kWords = {"guessed", "learnt", "confirmed"};
constexpr std::array<const char*, 3> kHeader = {"Row", "Status", "Since"};

}  // namespace

const char* RowStatusWord(RowStatusKind kind) { return kWords[static_cast<size_t>(kind)]; }

std::optional<RowStatusKind> RowStatusFromWord(std::string_view word) {
  for (size_t k = 0; k < kWords.size(); ++k)
    if (word == kWords[k]) return static_cast<RowStatusKind>(k);
  return std::nullopt;
}

std::string RowKey(const Table& Datagrid, int r) { return InstrumentPlace(Datagrid, r); }

RowStatus StatusOf(const RowStatuses& statuses, const std::string& key) {
  const auto it = statuses.find(key);
  return it == statuses.end() ? RowStatus{} : it->second;
}

RowStatus StatusOfRow(const RowStatuses& statuses, const Table& Datagrid, int r) {
  return StatusOf(statuses, RowKey(Datagrid, r));
}

// Rows with the same headings and name share one key, so marking one of them marks them all.
void MarkRows(RowStatuses& statuses, const Table& Datagrid, const std::vector<int>& rows, RowStatusKind kind,
              const std::string& since) {
  for (int r : rows) {
    const std::string name = RowKey(Datagrid, r);
    if (kind == RowStatusKind::Guessed)
      statuses.erase(name);
    else
      statuses[name] = RowStatus{kind, since};
  }
}

RowStatuses ReadRowStatuses(const DataFiles& data) {
  const std::filesystem::path file = data.File(kRowStatusFile);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  Table table(static_cast<int>(kHeader.size()), 0);
  LoadTableFile(table, file);
  const std::string path = PathText(file);
  for (size_t c = 0; c < kHeader.size(); ++c)
    if (table.RowCount() == 0 || table.Cell(static_cast<int>(c), 0) != kHeader[c])
      throw DataFileError(path, 1, "", "not an address status list: the first line is not \"Row, Status, Since\"");
  RowStatuses statuses;
  for (int r = 1; r < table.RowCount(); ++r) {
    const std::string& name = table.Cell(0, r);
    const std::optional<RowStatusKind> kind = RowStatusFromWord(table.Cell(1, r));
    if (name.empty() || !kind)
      throw DataFileError(path, r + 1, "", "a row needs a name and guessed, learnt or confirmed");
    // emplace leaves an existing key alone and reports false, which is how a repeated name is
    // found.
    if (!statuses.emplace(name, RowStatus{*kind, table.Cell(2, r)}).second)
      throw DataFileError(path, r + 1, "", "\"" + name + "\" is listed twice");
  }
  return statuses;
}

// Returns a map only when reading succeeds. After an Error it throws whether or not the file could
// be moved, so the caller gets no map then.
RowStatuses ReadRowStatusesSettingAside(const DataFiles& data) {
  try {
    return ReadRowStatuses(data);
  } catch (const Error& e) {
    const std::filesystem::path file = data.File(kRowStatusFile);
    std::filesystem::path aside;
    std::error_code ec;
    // The shipped folder of an installed program is not the user's to change.
    if (file == data.Target(kRowStatusFile))
      for (int n = 1; n < 1000 && aside.empty(); ++n) {
        std::filesystem::path target = file;
        target += n == 1 ? ".bad" : ".bad" + std::to_string(n);
        // symlink_status looks at the name itself, so a link whose target is gone still counts as
        // taken. A rename could replace an existing file, so the next number is tried instead.
        if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) continue;
        std::filesystem::rename(file, target, ec);
        // Stays empty when the rename fails, and the message then says that the file stays where
        // it was.
        aside = ec ? std::filesystem::path() : target;
        if (ec) break;
      }
    const std::string where = aside.empty() ? "It stays as " + PathText(file) : "It was set aside as " + PathText(aside);
    throw RowStatusFileError(std::string("The status of the parameters' addresses was not read: ") + e.what() + "\n" +
                             where + "; every address counts as a guess until Learn, Check Addresses or Apply To "
                             "Definition Table writes a new list.");
  }
}

void WriteRowStatuses(const DataFiles& data, const RowStatuses& statuses) {
  Table table(static_cast<int>(kHeader.size()), 1 + static_cast<int>(statuses.size()));
  for (size_t c = 0; c < kHeader.size(); ++c) table.SetCell(static_cast<int>(c), 0, kHeader[c]);
  int r = 1;
  // The map runs in key order, so equal lists give the same file whatever order the rows were
  // marked in.
  for (const auto& [name, status] : statuses) {
    table.SetCell(0, r, name);
    table.SetCell(1, r, RowStatusWord(status.kind));
    table.SetCell(2, r, status.since);
    ++r;
  }
  SaveTableFile(table, data.Target(kRowStatusFile));
}

std::string RowStatusSummary(const Table& Datagrid, const RowStatuses& statuses) {
  std::array<size_t, 3> counts{};
  for (int r = 1; r <= ParameterCount(Datagrid); ++r)
    if (IsOptionRow(Datagrid, r) || IsScalarRow(Datagrid, r)) ++counts[static_cast<size_t>(StatusOfRow(statuses, Datagrid, r).kind)];
  return std::to_string(counts[2]) + " confirmed, " + std::to_string(counts[1]) + " learnt, " +
         std::to_string(counts[0]) + " guessed";
}

}  // namespace vexmora
