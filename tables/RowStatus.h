#pragma once
// What is known of each value row's address and record place: a guess as shipped, learnt
// from an instrument (by Learn, a capture applied, or a table imported), or confirmed by a
// check against one, and since when. Kept beside the user's tables, by the row's name, so
// that it stays with the row when a release moves rows about. A row is known by its headings
// and name ("Edit - Basic, OSC - Basic, OSC1 Multisample: High Level"), as its name alone is
// shared by the same parameter of each oscillator.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Errors.h"
#include "ProgramFolders.h"
#include "Table.h"

namespace vexmora {

enum class RowStatusKind { Guessed, Learnt, Confirmed };

struct RowStatus {
  RowStatusKind kind = RowStatusKind::Guessed;
  std::string since;  // local time, FileStamp's "2026-12-22 141200"; empty for a guess
  friend bool operator==(const RowStatus&, const RowStatus&) = default;
};

// By RowKey; a row not listed is a guess.
using RowStatuses = std::map<std::string, RowStatus>;

// The key of definition row r: its place on the instrument, InstrumentPlace.
std::string RowKey(const Table& Datagrid, int r);

// The file beside the user's Data2.dat and Record.dat.
inline constexpr const char* kRowStatusFile = "AddressStatus.dat";

// "guessed", "learnt", "confirmed": the words the file and the address files write.
const char* RowStatusWord(RowStatusKind kind);
std::optional<RowStatusKind> RowStatusFromWord(std::string_view word);

RowStatus StatusOf(const RowStatuses& statuses, const std::string& key);
RowStatus StatusOfRow(const RowStatuses& statuses, const Table& Datagrid, int r);

// Marks definition rows `rows` (by their keys) as `kind` since `since`; a guess drops them from
// the list.
void MarkRows(RowStatuses& statuses, const Table& Datagrid, const std::vector<int>& rows, RowStatusKind kind,
              const std::string& since);

// The file the program reads (the user's, else the shipped folder's); none there: every row a
// guess. A file that is no status list throws DataFileError naming it and the line.
RowStatuses ReadRowStatuses(const DataFiles& data);
// A status list that could not be read: what the reader said, where the file went, and that
// every row counts as a guess.
class RowStatusFileError : public FileError {
 public:
  using FileError::FileError;
};
// As ReadRowStatuses; a file in the user's folder that cannot be read is set aside as
// "AddressStatus.dat.bad" (then .bad2, ...), so that the next learn, check or apply writes a
// new list beside it, and RowStatusFileError says so.
RowStatuses ReadRowStatusesSettingAside(const DataFiles& data);
// Writes the list to the user's folder as one step: the old file stays whole when it fails.
void WriteRowStatuses(const DataFiles& data, const RowStatuses& statuses);

// "229 confirmed, 12 learnt, 126 guessed" over the value rows of the definition table.
std::string RowStatusSummary(const Table& Datagrid, const RowStatuses& statuses);

}  // namespace vexmora
