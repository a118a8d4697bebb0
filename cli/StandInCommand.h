#pragma once
// `vexmora-cli instrument`: the stand-in instrument on a real MIDI port.

#include "CliArgs.h"

namespace vexmora::cli {

extern const char* const kStandInHelp;
// The options the command takes, those with a value and the flags.
extern const std::vector<std::string> kStandInOptions;
extern const std::vector<std::string> kStandInFlags;

// Runs until "quit" on standard input, SIGINT or SIGTERM, or until the stand-in goes away.
int RunStandIn(const Args& args);

}  // namespace vexmora::cli
