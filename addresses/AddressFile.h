#pragma once
// An address file: the addresses, record places and status of every value row of the tables in
// use, as one small table file to share what was learnt from an instrument. A row is known by
// where it lies on the instrument (its headings and name), not by its number, so that a file
// written for an earlier shape of the definition table still applies. Reading is strict: a file
// that is not wholly such a file is refused whole, with its name, the line and why.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CaptureApply.h"
#include "ProgramFolders.h"
#include "RowStatus.h"
#include "SysExBytes.h"
#include "Table.h"

namespace vexmora {

// The first line's words and the format version this program writes and reads.
inline constexpr const char* kAddressFileTitle = "Vexmora address table";
inline constexpr const char* kAddressFileVersion = "1";
// Far above a real file (some 370 rows of 60 bytes): anything larger is some other file.
inline constexpr size_t kAddressFileCap = size_t{256} << 10;

struct RecordPlace {
  int32_t byte = 0, bit = 0, bits = 0;
  friend bool operator==(const RecordPlace&, const RecordPlace&) = default;
};

struct AddressFileRow {
  int nr = 0;
  std::string name;      // the row's Name
  std::string headings;  // the page, sub-page and group it lies in: "Edit - Filter, Filter1, FilterA f1"
  std::string one, two;  // the address as columns "1" and "2" of Data2.dat hold it
  std::optional<RecordPlace> place;  // none where the layout places none
  RowStatus status;
  int line = 0;  // where it was read, for messages; 0 for a file not read
  // "Edit - Filter, Filter1, FilterA f1: Cutoff", as InstrumentPlace words it: the row's identity.
  std::string Key() const { return headings.empty() ? name : headings + ": " + name; }
  friend bool operator==(const AddressFileRow& a, const AddressFileRow& b) {
    return a.nr == b.nr && a.name == b.name && a.headings == b.headings && a.one == b.one && a.two == b.two &&
           a.place == b.place && a.status == b.status;
  }
};

struct AddressFile {
  std::string instrument = "unknown";  // the inquiry reply as the MIDI page marks it, or "unknown"
  std::string date;                    // FileStamp's form
  std::string program;                 // ProgramVersionText()
  std::vector<AddressFileRow> rows;
  std::string source;  // the file it was read from (file-system text), for messages
};

// "Vexmora Editor 0.1.0": the program that writes a file.
std::string ProgramVersionText();
// "Triton version 1.05, channel 1, inquiry reply F0 7E 00 06 02 42 50 00 05 00 01 05 00 00 F7".
std::string InstrumentText(const InquiryReply& reply);

// The tables in use as a file: every value row of `Datagrid` with its place in `LayoutGrid`
// (Record.dat) and its status.
AddressFile AddressFileOf(const Table& Datagrid, const Table& LayoutGrid, const RowStatuses& statuses);
// The same of the tables a data folder reads, and their status list.
AddressFile AddressFileOf(const DataFiles& data);

std::string AddressFileBytes(const AddressFile& file);
// Reads text as an address file; `source` names it in every refusal (DataFileError, or
// FileError for the whole file).
AddressFile ParseAddressFile(std::string_view text, const std::string& source);
// Reads a file: FileOpenError where it cannot be read or is larger than kAddressFileCap.
AddressFile ReadAddressFile(const std::filesystem::path& path);

// A row whose address or record place differs between the file and the tables in use.
struct AddressChange {
  int row = 0;  // the definition row in use
  AddressFileRow now;  // the tables in use, as a file row
  AddressFileRow file;
  bool address = false, place = false;
};

struct AddressDiff {
  std::vector<AddressChange> changes;  // in the tables' row order
  size_t addresses = 0, places = 0;    // how many of them differ in each
  size_t notInFile = 0;                // value rows of the tables the file does not name: they stay
  bool Empty() const { return changes.empty(); }
};

// The file against the tables, row by row by their identity (AddressFileRow::Key). A row of
// the file that the tables do not hold refuses the file: FileError naming it and those rows.
AddressDiff DiffAddressFile(const AddressFile& file, const Table& Datagrid, const Table& LayoutGrid);
// The same against the tables a data folder reads.
AddressDiff DiffAddressFile(const AddressFile& file, const DataFiles& data);

// "12 addresses and 4 record places differ from the tables in use: rows 5, 6, 21, ...", then a
// line per row with the old and the new; or that nothing differs.
std::string AddressDiffText(const AddressDiff& diff);

struct AddressImport {
  AddressDiff diff;
  CaptureApplied applied;  // as Apply To Definition Table reports it
};

// Applies what differs as ApplyCapture does (the data check first on the result, the user's
// old copies kept under dated names, both tables or neither), then puts the file's status of
// each row it changed into the user's status list. A file that is refused, or tables that would
// not pass the check, change nothing.
AddressImport ImportAddressFile(const DataFiles& data, const AddressFile& file, const std::string& stamp);

}  // namespace vexmora
