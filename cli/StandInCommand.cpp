#include "StandInCommand.h"

#include <cstdio>
#include <mutex>
#include <regex>
#include <thread>

#include "DataCheck.h"
#include "DataOption.h"
#include "FrontPanelInput.h"
#include "IntegerText.h"
#include "Interrupt.h"
#include "ProgramPaths.h"
#include "StandIn.h"
#include "StandInPorts.h"
#include "SysExBytes.h"

namespace vexmora::cli {

const char* const kStandInHelp =
    "usage: vexmora-cli instrument [--channel C] [--name NAME] [--data DIR] [--addresses FILE]\n"
    "         [--dump FILE.syx] [--version X.YY] [--answer-delay MS] [--no-answers]\n"
    "         [--answer-first N] [--drop-every K] [--gone-after N] [--dump-bytes N]\n"
    "  A stand-in Triton on a real MIDI port, for tests and for trying the editor without\n"
    "  the instrument: a JACK client with the ports \"MIDI In\" and \"MIDI Out\", or ALSA\n"
    "  virtual ports of those names where no JACK server runs.\n"
    "  It holds a program edit buffer (the init sound, or the program dump of FILE.syx),\n"
    "  applies each parameter change through the addresses of the definition table and\n"
    "  answers Data Load Completed; Data Load Error for an address it does not know or a\n"
    "  value outside the parameter's range, Data Format Error for a malformed message of\n"
    "  its own. It answers the current program dump request with the program dump and the\n"
    "  device inquiry with its reply; messages of other channels and makers are logged, not\n"
    "  answered. Where each parameter sits in the dump is provisional (Data/Record.dat).\n"
    "\n"
    "  The first line says it is ready and where (\"Triton stand-in on JACK: Triton:MIDI In,\n"
    "  Triton:MIDI Out, channel 1\"); then one line for each message received (<-) and\n"
    "  sent (->). Front-panel commands on standard input, one a line:\n"
    "    set NAME VALUE  changes a parameter and sends its parameter change; NAME is the\n"
    "                    row's name in the definition table or its number (Nr.), VALUE a\n"
    "                    number or, for an option, the option's name\n"
    "    program N       changes to program N (0..127) and sends its dump: program 0 is\n"
    "                    the init sound, the others the stand-in makes up from N, within\n"
    "                    every parameter's range\n"
    "    send BYTES      sends the bytes as they are, as another device on the cable may:\n"
    "                    hex bytes (F0 43 10 ... F7), N*HH for N bytes HH, and \"times K\"\n"
    "                    at the end to send it K times\n"
    "    help            lists these commands\n"
    "    quit            ends it, as SIGINT and SIGTERM do; the end of input does not\n"
    "\n"
    "  --channel C       the global MIDI channel, 1 to 16 (default 1)\n"
    "  --name NAME       the client's name (default Triton)\n"
    "  --data DIR        the data folder (default the one beside this program)\n"
    "  --addresses FILE  the addresses of this table (the definition table's format)\n"
    "                    instead of those of Data2.dat\n"
    "  --dump FILE.syx   the edit buffer starts as the program dump in this file\n"
    "  --version X.YY    the version the inquiry reply gives (default 1.05)\n"
    "  Faults of real setups:\n"
    "  --answer-delay MS each answer leaves MS milliseconds after its message\n"
    "  --no-answers      answers nothing\n"
    "  --answer-first N  answers only the first N messages; the later ones are still\n"
    "                    applied\n"
    "  --drop-every K    every K-th message received is lost on the cable: neither\n"
    "                    applied nor answered\n"
    "  --gone-after N    after the N-th message received (still answered) its ports\n"
    "                    close, as an unplugged device's do, and it ends\n"
    "  --dump-bytes N    every program dump it sends (answer or front panel) is cut to N\n"
    "                    bytes, its F7 included, as a cable pulled during a dump leaves it,\n"
    "                    or grown to N with 00 bytes, as a faulty device sends it\n"
    "  The front panel's messages are no answers: the other faults leave them alone.\n"
    "  A bad option (exit status 2) or a file that cannot be read (exit status 1) is\n"
    "  refused before any port opens.\n";

// RunStandIn refuses an option that is in neither this list nor kStandInFlags, so a new one has to
// be entered here as well as read in Options.
const std::vector<std::string> kStandInOptions = {"channel",    "name",       "data",         "addresses",
                                                     "dump",       "version",    "answer-delay", "answer-first",
                                                     "drop-every", "gone-after", "dump-bytes"};
const std::vector<std::string> kStandInFlags = {"no-answers"};

namespace {

constexpr const char* kDefaultName = "Triton";

// "1.05" is the version 01 05 00 00, as VersionText shows it.
std::array<uint8_t, 4> Version(const Args& args) {
  // The default comes from a fresh StandInOptions, so it is kept in one place only.
  if (!args.Has("version")) return StandInOptions{}.version;
  const std::string& text = args.options.at("version");
  std::smatch m;
  // The pattern admits at most three digits and then exactly two, so std::stoi can neither fail
  // nor overflow. The second part is at most 99, so only the first needs a test against 127, the
  // largest MIDI data byte. "12.34" gives the bytes 0C 22 00 00, and "1.5" is refused.
  if (!std::regex_match(text, m, std::regex("([0-9]{1,3})\\.([0-9]{2})")) || std::stoi(m[1]) > 127)
    throw UsageError("--version wants a version such as 1.05, not '" + text + "'");
  return {static_cast<uint8_t>(std::stoi(m[1])), static_cast<uint8_t>(std::stoi(m[2])), 0, 0};
}

// A fault whose option is absent keeps the default of StandInFaults. Args::Number has already
// refused negative values, so the casts to size_t below cannot wrap round to huge counts.
StandInOptions Options(const Args& args) {
  StandInOptions options;
  options.channel = args.Channel();
  options.version = Version(args);
  StandInFaults& faults = options.faults;
  if (args.Has("answer-delay")) faults.answerDelay = std::chrono::milliseconds(args.Number("answer-delay"));
  faults.silent = args.Has("no-answers");
  if (args.Has("answer-first")) faults.answerFirst = static_cast<size_t>(args.Number("answer-first"));
  if (args.Has("drop-every")) {
    faults.dropEvery = static_cast<size_t>(args.Number("drop-every"));
    if (faults.dropEvery == 0) throw UsageError("--drop-every wants a whole number from 1, not '0'");
  }
  if (args.Has("gone-after")) faults.goneAfter = static_cast<size_t>(args.Number("gone-after"));
  if (args.Has("dump-bytes")) {
    faults.dumpBytes = static_cast<size_t>(args.Number("dump-bytes"));
    // Two bytes are the least that can hold the F0 and F7 framing a SysEx message.
    if (faults.dumpBytes < 2 || faults.dumpBytes > kLongestSent)
      throw UsageError("--dump-bytes wants a whole number from 2 to " + std::to_string(kLongestSent));
  }
  return options;
}

std::string ClientName(const Args& args) {
  if (!args.Has("name")) return kDefaultName;
  // An empty name is refused rather than replaced by the default, which stands only for an absent
  // option.
  if (args.options.at("name").empty()) throw UsageError("--name wants a name");
  return args.options.at("name");
}

// An absent option becomes nullopt instead of an empty path, so the loader can tell "not given"
// from a path that names nothing.
std::optional<std::filesystem::path> OptionalPath(const Args& args, const std::string& name) {
  if (!args.Has(name)) return std::nullopt;
  return Args::PathOf(args.options.at(name));
}

// One line at a time from the worker and the main thread, each out at once.
class LogPrinter {
 public:
  void Print(const std::string& line) {
    // The lock spans the text, its newline and the flush; without it, lines from two threads could
    // run into each other. The flush matters when standard output is a pipe, where buffered lines
    // would reach a waiting script late.
    std::lock_guard lock(mutex_);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }

 private:
  std::mutex mutex_;
};

}  // namespace

int RunStandIn(const Args& args) {
  // Joins the valued options and the flags into one list, because ParseArgs puts both kinds in the
  // same map.
  args.OnlyOptions([] {
    std::vector<std::string> all = kStandInOptions;
    all.insert(all.end(), kStandInFlags.begin(), kStandInFlags.end());
    return all;
  }());
  if (!args.positional.empty()) throw UsageError("instrument takes no file: '" + args.positional.front() + "'");
  const StandInOptions options = Options(args);
  const std::string name = ClientName(args);
  const DataFiles data = DataOf(args);
  // Loading happens before the ports are built, so a file that cannot be read ends the command
  // while no port is open yet.
  StandIn standIn(LoadStandInSetup(data, OptionalPath(args, "addresses"), OptionalPath(args, "dump")), options);

  LogPrinter printer;
  // Declared after standIn and printer, which its callbacks hold by reference. Locals are
  // destroyed in reverse order, so the ports go first and cannot call into something already gone.
  StandInPorts ports(
      name,
      [&standIn](const uint8_t* bytes, size_t length, StandInPorts::Clock::time_point) {
        return standIn.Receive(bytes, length);
      },
      [&printer](const std::string& line) { printer.Print(line); });
  // Comes before Start, so that the ready line is out before the ports begin their work.
  printer.Print("Triton stand-in on " + ports.SystemName() + ": " + ports.InPortName() + ", " + ports.OutPortName() +
                ", channel " + std::to_string(options.channel));
  // From here on a signal only sets gInterrupted, which the loop below tests; earlier, it would
  // end the process in the system's default way.
  CatchInterrupts();
  ports.Start();

  FrontPanelInput input;
  // Next waits at most 20 ms for input, so a signal or the end of the ports is noticed within
  // about that time. It also sleeps that long once standard input has ended, which keeps this loop
  // from spinning.
  while (!gInterrupted && ports.Ended() == StandInPorts::End::Running) {
    std::optional<std::string> line = input.Next(std::chrono::milliseconds(20));
    if (!line || line->find_first_not_of(" \t") == std::string::npos) continue;
    // The line is copied into the closure, since the local one is gone after this pass of the
    // loop. No command is recognised here, not even "quit": all go to FrontPanel, and the loop
    // learns of an end through ports.Ended().
    ports.Command([&standIn, command = *line] { return standIn.FrontPanel(command); });
  }
  // Losing the MIDI system is the one ending that counts as a failure. A signal, "quit" or the
  // --gone-after fault goes on to the orderly close and status 0.
  if (ports.Ended() == StandInPorts::End::SystemGone) return 1;
  // On a signal, what the front panel was told before it still goes out.
  ports.Close(std::chrono::seconds(2));
  return 0;
}

}  // namespace vexmora::cli
