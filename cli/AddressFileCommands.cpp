/*
 * Runs the three addresses commands, which share one opening step: the tables in use must pass the
 * data check before an address file is built, read or compared. A refusal travels as an exception.
 * ReadOrRefuse and DiffOrRefuse print the reason and throw Refused, which RunAddressFiles turns
 * into exit status 2, while other errors pass through to its caller. Import alone takes the
 * folder's lock, and it ends in PrintAppliedTables, which the header also offers to other
 * commands.
 */
#include "AddressFileCommands.h"

#include <iostream>
#include <optional>

#include "AddressFile.h"
#include "DataCheck.h"
#include "DataFolderLock.h"
#include "DataOption.h"
#include "Errors.h"
#include "FileIo.h"
#include "ProgramPaths.h"
#include "TextCodec.h"

namespace vexmora::cli {

const char* const kAddressFilesHelp =
    "usage: vexmora-cli addresses export FILE [--data DIR]\n"
    "       vexmora-cli addresses diff FILE [--data DIR]\n"
    "       vexmora-cli addresses import FILE [--data DIR]\n"
    "  export writes every parameter's address (columns \"1\" and \"2\" of Data2.dat), its place\n"
    "  in the record (Byte, Bit and Bits of Record.dat) and whether it is guessed, learnt or\n"
    "  confirmed into FILE ('-': standard output), with the date and the program's version;\n"
    "  the instrument is \"unknown\" here (the MIDI page names it while connected).\n"
    "  diff prints which rows of FILE differ from the tables in use, with the old and the new,\n"
    "  and changes nothing. A row is known by its headings and name, so a file written for an\n"
    "  earlier shape of Data2.dat applies.\n"
    "  import prints the same, then writes what differs as 'apply' does: the data check first,\n"
    "  the old tables kept as \"Data2 DATE TIME.dat\" and \"Record DATE TIME.dat\", and the\n"
    "  rows it changed take the file's status. Refused while an editor runs on the data folder.\n"
    "  A file that is not wholly an address file (no such header, a cell that is no number or\n"
    "  address, two rows with one name or one address, a row the tables do not hold, binary,\n"
    "  larger than 256 KB) is refused whole, naming the file, the line and why.\n"
    "  Exit status: 0 done (diff: nothing differs); 1 diff: something differs, or import: the\n"
    "  result would fail the data check or the folder is in use; 2 a refused file or wrong usage.\n";

namespace {

// Refusals of the file, or of the tables it is read against, exit 2.
class Refused : public std::exception {};

// A problem in the tables ends the command with an Error, not with Refused, so RunAddressFiles
// does not catch it. Each command calls this first, so failing tables stop it before its file is
// touched.
DataFiles CheckedData(const Args& args) {
  const DataFiles data = DataOf(args);
  const std::vector<DataProblem> problems = CheckDataFolder(data);
  if (!problems.empty())
    throw Error(TablesFailText(data, problems) + "\nNothing was read or written; 'vexmora-cli check' lists them all.");
  return data;
}

// Refused carries no text, so the reason has to be printed here, before the exception is swapped.
// The catch in RunAddressFiles only supplies the status.
AddressFile ReadOrRefuse(const std::filesystem::path& path) {
  try {
    return ReadAddressFile(path);
  } catch (const Error& e) {
    std::cerr << e.what() << "\nNothing was changed.\n";
    throw Refused();
  }
}

// Only a FileError becomes a refusal here; another exception keeps its type and leaves
// RunAddressFiles unchanged.
AddressDiff DiffOrRefuse(const AddressFile& file, const DataFiles& data) {
  try {
    return DiffAddressFile(file, data);
  } catch (const FileError& e) {
    std::cerr << e.what() << "\nNothing was changed.\n";
    throw Refused();
  }
}

int Export(const Args& args, const std::string& target) {
  const AddressFile file = AddressFileOf(CheckedData(args));
  // The content is complete in memory before the target is touched, so a failure while building it
  // leaves an existing file as it was.
  const std::string bytes = AddressFileBytes(file);
  // With "-" the file's bytes are all that goes to standard output. The summary line below is left
  // out, since it would end up inside a redirected address file.
  if (target == "-") {
    std::cout << bytes << std::flush;
    return 0;
  }
  const std::filesystem::path path = Args::PathOf(target);
  WriteFileReplacing(path, bytes);
  std::cout << PathText(path) << ": the addresses and record places of " << file.rows.size() << " rows\n";
  return 0;
}

int Diff(const Args& args, const std::filesystem::path& path) {
  const DataFiles data = CheckedData(args);
  const AddressDiff diff = DiffOrRefuse(ReadOrRefuse(path), data);
  std::cout << AddressDiffText(diff);
  // Status 1 reports a difference, not a failure, so a script can test for it; a refused file
  // gives 2 instead.
  return diff.Empty() ? 0 : 1;
}

int Import(const Args& args, const std::filesystem::path& path) {
  const DataFiles data = CheckedData(args);
  // Not beside a running editor, which would keep and save the tables it read.
  const std::filesystem::path folder = LockedFolderOf(data.changed);
  LockHolder holder;
  // The lock lives in this local until Import returns, so it covers reading the file, comparing it
  // and writing the tables. Letting it go earlier would allow an editor to start in between and
  // read tables about to be replaced.
  const std::optional<DataFolderLock> lock = DataFolderLock::Take(folder, "vexmora-cli addresses import", holder);
  if (!lock) {
    std::cerr << FolderInUseText(folder, holder)
              << "\nNothing was applied: close it first, or import the file from its MIDI page "
                 "(\"Import Addresses...\").\n";
    return 1;
  }
  const AddressFile file = ReadOrRefuse(path);
  // The returned diff is dropped, as the one printed comes from ImportAddressFile. The call
  // matters for its refusal: a FileError thrown by ImportAddressFile itself would not be turned
  // into exit status 2.
  DiffOrRefuse(file, data);  // a row the tables do not hold is refused before anything is read for writing
  const AddressImport done = ImportAddressFile(data, file, FileStamp());
  // Printed before the problems are looked at, so that a failed import still shows which changes
  // led to them.
  std::cout << AddressDiffText(done.diff);
  const CaptureApplied& applied = done.applied;
  for (const DataProblem& p : applied.problems) std::cout << p.Text() << '\n';
  if (!applied.problems.empty()) {
    std::cerr << "Nothing was applied: the tables would not pass the data check.\n";
    return 1;
  }
  if (done.diff.Empty()) return 0;
  PrintAppliedTables(applied, "record places");
  return 0;
}

}  // namespace

// Reports the two tables independently: a count of 0 drops that table's line, so an import that
// changed only addresses says nothing of the layout. `places` is the caller's wording for the
// second count, such as "record places" from Import.
void PrintAppliedTables(const CaptureApplied& applied, const char* places) {
  const auto report = [&](size_t count, const char* what, const std::filesystem::path& kept, const char* table,
                          const char* name) {
    if (count == 0) return;
    std::cout << count << ' ' << what << " applied; ";
    // An empty path means no old table was set aside: the changes went into the user's own copy,
    // and that copy's path is shown instead.
    if (kept.empty())
      std::cout << "your " << table << " is " << PathText(ResolveDataPath(applied.written, name))
                << ", the shipped one stays as it was\n";
    else
      std::cout << "the old " << table << " is kept as " << PathText(kept) << '\n';
  };
  report(applied.rows.size(), "addresses", applied.keptAs, "table", "Data2.dat");
  report(applied.placed.size(), places, applied.layoutKeptAs, "layout", "Record.dat");
}

int RunAddressFiles(const Args& args) {
  if (args.positional.size() != 2) throw UsageError("addresses wants export, import or diff, and one file");
  const std::string& what = args.positional[0];
  const std::string& file = args.positional[1];
  try {
    if (what == "export") return Export(args, file);
    if (what == "diff") return Diff(args, Args::PathOf(file));
    if (what == "import") return Import(args, Args::PathOf(file));
  } catch (const Refused&) {
    // The reason is already on the error stream.
    return 2;
  }
  throw UsageError("addresses wants export, import or diff, not '" + what + "'");
}

}  // namespace vexmora::cli
