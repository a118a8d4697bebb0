#pragma once
// `vexmora-cli instrument`: the stand-in instrument on a real MIDI port.

#include "CliArgs.h"

namespace vexmora::cli {

extern const char* const kInstrumentHelp;
// The options the command takes, those with a value and the flags.
extern const std::vector<std::string> kInstrumentOptions;
extern const std::vector<std::string> kInstrumentFlags;

// Runs until "quit" on standard input, SIGINT or SIGTERM, or until the stand-in goes away.
int Instrument(const Args& args);

}  // namespace vexmora::cli
