#pragma once
// vexmora-cli addresses export|import|diff: the address tables in use as one small file to
// share, and such a file applied to the data folder as Apply To Definition Table does.

#include "CaptureApply.h"
#include "CliArgs.h"

namespace vexmora::cli {

extern const char* const kAddressFilesHelp;

// Exit status: export and import 0 when done; diff 0 when nothing differs, 1 when something
// does; 2 for a file that is refused (and for tables that fail the data check), as for wrong usage.
int RunAddressFiles(const Args& args);

// What an apply or an import wrote: for the addresses and the `places` ("field places"), how
// many, and where the old table is kept or the user's copy went beside the shipped one.
void PrintAppliedTables(const CaptureApplied& applied, const char* places);

}  // namespace vexmora::cli
