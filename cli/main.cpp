// vexmora-cli: the editor's core without the window. Lists the MIDI devices, prints or sends
// the messages a sound file loads as, reads the instrument's current sound, turns program dump
// files into sound files and back, prints incoming System Exclusive, checks a data folder, and
// plays a stand-in instrument.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "Capture.h"
#include "CaptureApply.h"
#include "CliArgs.h"
#include "DataOption.h"
#include "DataCheck.h"
#include "DataFolderLock.h"
#include "Errors.h"
#include "FileIo.h"
#include "FileStep.h"
#include "StandInCommand.h"
#include "InstrumentLink.h"
#include "InstrumentSound.h"
#include "Interrupt.h"
#include "ListFiles.h"
#include "ListTables.h"
#include "MidiErrors.h"
#include "ParameterTables.h"
#include "PlainOutput.h"
#include "ProgramArguments.h"
#include "ProgramModel.h"
#include "ProgramPaths.h"
#include "RowStatusMarks.h"
#include "ProgramLink.h"
#include "SoundFile.h"
#include "SoundFileShapes.h"
#include "StartupFiles.h"
#include "SysExBytes.h"
#include "SyxCommands.h"
#include "TableFile.h"
#include "TextCodec.h"
#include "AddressCheckCommand.h"
#include "AddressFileCommands.h"

namespace vexmora::cli {
namespace {

// Goes to standard output when no command is given, and to standard error after a UsageError.
constexpr const char* kUsage =
    "usage: vexmora-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "commands:\n"
    "  ports                                  list the MIDI devices, each with its input and output\n"
    "  messages FILE.vxf [--data DIR]         print the messages loading the sound sends\n"
    "  send FILE.vxf --device N [--data DIR]  load the sound into the instrument on device N\n"
    "  get --device N [FILE.vxf] [--data DIR] read the instrument's current sound into FILE.vxf (or print it)\n"
    "    (these three take --channel C, the instrument's global MIDI channel, 1 by default)\n"
    "    (--device N, here and below, is entry N of 'ports'; --in NAME and --out NAME choose\n"
    "    a port by its full name, alone or in place of the entry's)\n"
    "  syx2vxf IN.syx OUT.vxf [--data DIR]    write the program dump of IN.syx as a sound file\n"
    "  vxf2syx IN.vxf OUT.syx [--data DIR] [--channel C]\n"
    "                                         write the sound as a program dump\n"
    "  verify --device N [--data DIR] [--channel C]\n"
    "                                         check the addresses against the instrument\n"
    "  apply CAPTURE.sdt [--data DIR]         write a capture table's addresses and field places into Data2.dat\n"
    "                                         and Record.dat\n"
    "  addresses export|diff|import FILE [--data DIR]\n"
    "                                         the addresses, record places and status of every row as a file\n"
    "  capture --device N [--seconds S]       print incoming System Exclusive messages\n"
    "  check [--data DIR]                     check a data folder (Data2.dat, Data1.dat, Record.dat, All.rnd, "
    "init.vxf, Moved.dat)\n"
    "  instrument [--channel C] [OPTIONS]     play a stand-in instrument on MIDI ports of its own\n"
    "\n"
    "DIR is the data folder or the program folder that holds it; by default the one beside this program.\n"
    "Run 'vexmora-cli COMMAND --help' for one command.\n";

// Serves as the list of known commands as well as their help: Run looks the command up here before
// anything else, so a new command needs an entry here and a branch in Run. An entry without a
// branch would fall through to Check. The two sound file helps are pointers to literals, set
// before any dynamic initialisation, so this map can read them whichever source file is
// initialised first.
const std::map<std::string, std::string> kCommandHelp = {
    {"ports",
     "usage: vexmora-cli ports\n  Lists the devices as the editor's device list pairs them: each entry is a device\n"
     "  with the port the editor reads (in, the device's MIDI Out) and the one it writes\n"
     "  (out, its MIDI In), by their full names; '-' where it has none. --device N names\n"
     "  entry N; --in NAME and --out NAME name a port.\n"},
    {"messages",
     "usage: vexmora-cli messages FILE.vxf [--data DIR] [--channel C]\n  Loads the sound as \"Load Sound\" does and "
     "prints every "
     "parameter-change message\n  in send order, as hexadecimal bytes. A file whose values do not fit the rows\n  "
     "prints nothing; a file that ends before its category or description prints the\n  messages before that. Either "
     "way the editor's error text goes to standard\n  error; exit status 1. The messages are on the global channel C "
     "(1 to 16, 1 by\n  default).\n"},
    {"send",
     "usage: vexmora-cli send FILE.vxf --device N [--data DIR] [--channel C]\n  Loads the sound and sends it through "
     "the editor's "
     "paced output on device N,\n  then says how many messages were sent and how many the instrument acknowledged.\n  "
     "A file whose values do not fit the rows is refused before the device is opened.\n  The first failure (a device "
     "that is gone, say) stops the sending; the reason and\n  how many were not sent go to standard error. Exit status "
     "0 only if all were sent. The messages go out on the global channel C (1 to 16,\n  1 by default), and only the "
     "instrument's answers on it are counted.\n"},
    {"get",
     "usage: vexmora-cli get --device N [FILE.vxf] [--data DIR] [--channel C] [--seconds S]\n"
     "  Asks the instrument on device N for its current program, as \"Get Sound\" does,\n"
     "  and waits at most S seconds (2 by default) for the dump. Writes the sound into\n"
     "  FILE.vxf, or prints its lines without FILE, and says how many rows the dump does\n"
     "  not carry: their lines hold the data folder's initial values. A dump has no\n"
     "  category: that line is empty. Nothing is sent but the request. A dump that does\n"
     "  not come, cannot be read or holds a value outside its row's range is an error\n"
     "  (exit status 1) and writes nothing.\n"},
    {"capture",
     "usage: vexmora-cli capture --device N [--seconds S]\n  Prints each incoming System Exclusive message as \"Sysex "
     "(13): F0 42 ...\" until\n  interrupted or S seconds have passed.\n"},
    {"check",
     "usage: vexmora-cli check [--data DIR]\n  Checks the data folder against every rule the editor relies on; one "
     "line per\n  problem naming the file, row and column (the first 200, then how many more). Exit status\n"
     "  0 when clean. The commands that read the tables (messages, send, get, verify, syx2vxf,\n"
     "  vxf2syx) run this check first and refuse tables that fail it.\n"},
    {"syx2vxf", kSyxToSoundHelp},
    {"vxf2syx", kSoundToSyxHelp},
    {"verify", kAddressCheckHelp},
    {"apply",
     "usage: vexmora-cli apply CAPTURE.sdt [--data DIR]\n  Writes the addresses of a capture table (columns \"1\" and "
     "\"2\" of each row whose Nr.\n"
     "  and Name are a parameter of Data2.dat) into Data2.dat, and the places of their fields\n"
     "  (columns Byte, Bit and Bits, where they hold numbers) into Record.dat. The data check\n"
     "  runs on the result first: when it finds a problem nothing is written. The old tables\n"
     "  are kept beside them as \"Data2 DATE TIME.dat\" and \"Record DATE TIME.dat\".\n"
     "  The rows changed count as learnt from then on, those a check confirmed (\"confirmed\"\n"
     "  in column Check) as confirmed, in AddressStatus.dat beside Data2.dat.\n"
     "  Refused while an editor runs on the data folder.\n"},
    {"instrument", kStandInHelp},
    {"addresses", kAddressFilesHelp},
};

// With 250 problems, Check prints the first 200 and then "(50 more problems, 250 in all)".
constexpr size_t kCheckLinesShown = 200;

// The tables as the editor holds them after start-up, on one data folder.
struct Tables {
  // Declared before the model because members are initialised in that order and the model is built
  // on this sender. It discards what it gets until Load names a real target, so setting up the
  // tables sends nothing.
  ForwardingSender output{DiscardingOutput()};
  ProgramModel model{output};

  // Throws when the check finds a problem, so a Tables object that exists holds tables that
  // passed. Commands build it before they open a port or write a file, which is what lets the
  // error text say that nothing was read or written.
  explicit Tables(const DataFiles& data) {
    // Tables that fail the check would turn into wrong messages and files without a word.
    const std::vector<DataProblem> problems = CheckDataFolder(data);
    if (!problems.empty())
      throw Error(TablesFailText(data, problems) + "\nNothing was read or written; 'vexmora-cli check' lists them all.");
    LoadProgramTables(model, data);
  }

  // The sound's lines, checked against the rows as a load checks them, so that a file that
  // does not fit is refused before a port is opened.
  std::vector<std::string> Read(const std::filesystem::path& sound) {
    return NamingFile(sound, [&] {
      std::vector<std::string> lines = ReadSoundFile(sound, model);
      CheckSoundLines(lines, model.Datagrid, model.InputGrid);
      return lines;
    });
  }

  // Applies the lines to the model, whose messages then run through `output` to `out`. The target
  // is not set back afterwards, so `out` has to live as long as the model may still send. The
  // three empty callbacks are there because a command line has no window to update.
  void Load(const std::vector<std::string>& lines, SysExSender& out) {
    output.SetTarget(out);
    SoundTarget target{model, [](const std::string&) {}, [](const std::string&) {}, [](const std::string&) {}};
    ApplySoundLines(lines, target);
  }
};

// Called before the tables are loaded, so a wrong argument count is reported without waiting for
// the data check.
std::filesystem::path SoundFileArgument(const Args& args) {
  if (args.positional.size() != 1) throw UsageError(args.command + " wants one sound file");
  return Args::PathOf(args.positional.front());
}

// Prints each message as it is sent.
class PrintingSender : public SysExSender {
 public:
  void SendSysEx(const uint8_t* bytes, size_t length) override {
    std::string line;
    for (size_t i = 0; i < length; ++i) {
      // Room for two digits, a space and the terminating zero. The last byte gets no space: F0 42
      // F7 becomes "F0 42 F7" with nothing trailing.
      char hex[4];
      std::snprintf(hex, sizeof hex, i + 1 < length ? "%02X " : "%02X", bytes[i]);
      line += hex;
    }
    std::cout << line << '\n';
  }
};

// Counts what it hands on, so a failed load still says how far it came.
class CountingSender : public SysExSender {
 public:
  explicit CountingSender(SysExSender& next) : next_(next) {}
  void SendSysEx(const uint8_t* bytes, size_t length) override {
    next_.SendSysEx(bytes, length);
    // Raised after the next sender has returned, so a message whose send threw is not counted. If
    // the 41st call throws, the count stays at 40, and Send measures its results against that
    // number.
    ++count;
  }
  size_t count = 0;

 private:
  // Not owned: the wrapped sender must outlive this one.
  SysExSender& next_;
};

int Ports(const Args&) {
  // No port is opened here; the link just supplies the input and output sides that DeviceList
  // pairs.
  ProgramLink link;
  const std::vector<DeviceEntry> entries = DeviceList(link.input, link.output);
  const auto side = [](const std::string& port) { return port.empty() ? std::string("-") : port; };
  // The index printed is the number --device takes, so this list and ChosenDevice must keep to the
  // same order.
  for (size_t i = 0; i < entries.size(); ++i)
    std::cout << i << ": " << entries[i].name << "    in: " << side(entries[i].input)
              << "    out: " << side(entries[i].output) << '\n';
  return 0;
}

int Messages(const Args& args) {
  const std::filesystem::path sound = SoundFileArgument(args);
  Tables tables(DataOf(args));
  // Set before the load, because the messages are produced while the lines are applied.
  tables.model.Channel = args.Channel();
  PrintingSender out;
  // Read finishes before Load starts, so a file that does not fit the rows prints nothing. An
  // error during the load comes after the messages already printed.
  tables.Load(tables.Read(sound), out);
  return 0;
}

int Send(const Args& args) {
  const std::filesystem::path sound = SoundFileArgument(args);
  Tables tables(DataOf(args));
  tables.model.Channel = args.Channel();
  // Done before the link exists, so a bad file costs no access to a device.
  const std::vector<std::string> lines = tables.Read(sound);
  ProgramLink link;
  const DeviceEntry device = ChosenDevice(args, link.input, link.output);
  // Makes the input listen on the channel the messages go out on; the model and the input have to
  // agree, or the instrument's answers would not be counted.
  link.input.SetChannel(tables.model.Channel);
  link.output.SetDevice(device.output);
  // The output is opened first because the command is pointless without it, while the input is
  // optional below.
  if (!link.output.Open()) throw MidiSystemError(link.output.OpenError());
  // The device's input hears the instrument's answers, when it has one.
  if (!device.input.empty()) {
    link.input.SetDevice(device.input);
    if (!link.input.Open()) throw MidiSystemError(link.input.OpenError());
    link.input.Start();
  } else {
    std::cerr << "the device has no input: nothing can answer, the messages go at the cable's pace\n";
  }
  // Sits between the model and the output to know how many messages were handed over, which the
  // deadline and the exit status below both need.
  CountingSender counted(link.output);
  int status = 0;
  try {
    tables.Load(lines, counted);
  } catch (const Error& e) {
    // An error here does not leave the function: messages queued before it still go out and are
    // still reported, but the exit status is 1 whatever happens to them.
    std::cerr << e.what() << '\n';
    status = 1;
  }
  // Wait for the queue at the cable's pace, with room for the answers; the first failure
  // empties it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200 + 110 * counted.count);
  while (link.output.Stats().waiting > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Asked twice. A failure during the queue's run is found here at once; otherwise a short wait
  // follows, because an empty queue does not mean the last messages have been answered, and a
  // failure may still turn up in that time.
  std::optional<SendFailure> failure = link.output.TakeFailure();
  if (!failure) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the answers to the last messages
    failure = link.output.TakeFailure();
  }
  // Closing returns how many messages were still queued, which is above zero when the deadline
  // passed first.
  const size_t dropped = link.output.Close();
  link.input.Close();
  // Read after both ports are closed, so that the numbers no longer change while they are printed
  // and compared.
  const OutputStats stats = link.output.Stats();
  std::cout << "sent " << stats.sent << " of " << counted.count << " messages, " << stats.completed
            << " acknowledged by the instrument";
  if (stats.loadErrors + stats.formatErrors > 0)
    std::cout << ", " << stats.loadErrors << " Data Load Error, " << stats.formatErrors << " Data Format Error";
  std::cout << '\n';
  if (failure)
    std::cerr << failure->reason << ' ' << failure->notSent << " of " << counted.count << " messages were not sent.\n";
  if (dropped > 0) std::cerr << dropped << " of " << counted.count << " messages were not sent in time.\n";
  // A row given twice leaves once, with its later value.
  if (stats.sent + stats.replaced != counted.count || failure || dropped > 0) status = 1;
  return status;
}

// Sends one request, polls the input until a dump arrives or the time is up, closes the ports, and
// only then judges the result. Nothing is printed or written before the values have passed the
// range check.
int Get(const Args& args) {
  if (args.positional.size() > 1) throw UsageError("get wants at most one sound file");
  const int seconds = args.Has("seconds") ? args.Number("seconds") : 2;
  Tables tables(DataOf(args));
  ProgramModel& model = tables.model;
  model.Channel = args.Channel();
  // Called for its exception alone; the result is dropped.
  LayoutOf(model);  // a layout that cannot be read is said before a port opens
  ProgramLink link;
  OpenDevice(link.input, link.output, ChosenDevice(args, link.input, link.output), model.Channel);
  const std::vector<uint8_t> request = BuildProgramDumpRequest(model.Channel);
  // Taken before the request goes out, so that Since below counts just the losses that came after
  // it and an older one is not blamed on this dump.
  const InputLosses atRequest = link.input.Losses();
  link.output.SendSysEx(request.data(), request.size());
  std::optional<RecordSound> sound;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!sound && std::chrono::steady_clock::now() < end) {
    // Empties the queue on each round. Events without the dump header for this channel are taken
    // and dropped, and the first dump that is converted ends both loops, leaving later events
    // unread.
    while (!sound && link.input.WaitingCount() > 0) {
      const MidiEvent event = link.input.TakeEvent();
      if (IsProgramDumpHeader(event.bytes.data(), event.bytes.size(), model.Channel))
        sound = SoundFromDump(event.bytes.data(), event.bytes.size(), model, "");
    }
    // Gives the processor away between rounds; it also means the time limit can be overrun by a
    // few milliseconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A dump too long to assemble never reaches the queue: its size is all there is to say.
  const std::string tooLong = TooLongText(link.input.Losses().Since(atRequest));
  link.output.Close();
  link.input.Close();
  // Tested before the plain time-out, because it gives the better reason for the same missing
  // sound. It counts only without a sound: an overlong message beside a good dump does not fail
  // the command.
  if (!sound && !tooLong.empty()) throw ProgramDumpError(tooLong);
  if (!sound) throw NoDumpError(seconds, model.Channel);
  // A dump can hold a field value outside its row's range. Checking here keeps such a value out of
  // the file, since writing comes after.
  CheckSoundLines(sound->lines, model.Datagrid, model.InputGrid);
  const std::string notRead = std::to_string(sound->notRead.size()) +
                              " rows the dump does not carry hold the "
                              "initial values\n";
  if (args.positional.empty()) {
    // The sound goes to standard output and the remark to standard error, so redirected output
    // holds nothing but the sound file. The flush puts the sound out before the remark when both
    // go to one terminal.
    std::cout << SoundFileBytes(sound->lines) << std::flush;
    std::cerr << notRead;
    return 0;
  }
  const std::filesystem::path file = Args::PathOf(args.positional.front());
  WriteFileReplacing(file, SoundFileBytes(sound->lines));
  // The last line of a sound is its description, which for a dump is the program name.
  std::cout << PathText(file) << ": " << QuotedText(sound->lines.back(), '"') << ", " << notRead;
  return 0;
}

int Capture(const Args& args) {
  // -1 stands for no time limit. The value is tested by its sign below.
  const int seconds = args.Has("seconds") ? args.Number("seconds") : -1;
  ProgramLink link;
  // Run refuses --channel for this command, so a fixed channel is passed.
  OpenDevice(link.input, link.output, ChosenDevice(args, link.input, link.output), kFirstChannel, false);
  CatchInterrupts();
  // Without a limit this is simply the present moment, and the loop's condition never looks at it
  // because `seconds < 0` is tested first. With --seconds 0 the end has been reached by the first
  // test, so the command stops without printing.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds < 0 ? 0 : seconds);
  // The interrupt flag is read between rounds, so the loop ends normally and the input is closed
  // below.
  while (!gInterrupted && (seconds < 0 || std::chrono::steady_clock::now() < end)) {
    while (link.input.WaitingCount() > 0) {
      const MidiEvent event = link.input.TakeEvent();
      // The line is flushed at once, so that someone watching through a pipe sees a message when
      // it arrives.
      std::cout << MonitorText(event.bytes.data(), event.bytes.size()) << std::endl;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  link.input.Close();
  return 0;
}

int Apply(const Args& args) {
  if (args.positional.size() != 1) throw UsageError("apply wants one capture table");
  const DataFiles data = DataOf(args);
  // Not beside a running editor, which would keep and save the tables it read.
  const std::filesystem::path folder = LockedFolderOf(data.changed);
  LockHolder holder;
  // Held in a local until the function returns, so it covers reading the capture, changing the
  // tables and writing the statuses. When the lock is refused, `holder` is what the message uses
  // to say who has the folder.
  const std::optional<DataFolderLock> lock = DataFolderLock::Take(folder, "vexmora-cli apply", holder);
  if (!lock) {
    std::cerr << FolderInUseText(folder, holder)
              << "\nNothing was applied: close it first, or apply the table from its MIDI page "
                 "(\"Apply To Definition Table\").\n";
    return 1;
  }
  const Table SyxGrid = ReadCaptureTableFile(Args::PathOf(args.positional.front()));
  // Problems in the result mean that the tables were left as they were, so the statuses must not
  // be touched either; hence the return before keepStatus.
  const CaptureApplied applied = ApplyCapture(data, SyxGrid, FileStamp());
  for (const DataProblem& p : applied.problems) std::cout << p.Text() << '\n';
  if (!applied.problems.empty()) {
    std::cerr << "Nothing was applied: the table would not pass the data check.\n";
    return 1;
  }
  // The rows learnt, and those a check confirmed, are kept as such beside the tables.
  const auto keepStatus = [&] {
    // Loaded again from the folder, after ApplyCapture, so that rows are marked against the table
    // as it is now on disk.
    Table Datagrid = NewDefinitionTable();
    LoadDefinitionTable(Datagrid, data.File("Data2.dat"));
    RowStatuses statuses;
    try {
      statuses = ReadRowStatusesSettingAside(data);
    } catch (const RowStatusFileError& e) {
      // A status file that cannot be read is reported but does not undo the apply: marking goes on
      // with the statuses left empty.
      std::cerr << e.what() << '\n';
    }
    // The file is written only when the marking changed something.
    if (MarkAppliedRows(statuses, Datagrid, SyxGrid, applied, FileStamp())) WriteRowStatuses(data, statuses);
    std::cout << "Addresses: " << RowStatusSummary(Datagrid, statuses) << '\n';
  };
  if (applied.rows.empty() && applied.placed.empty()) {
    std::cout << "no address differs from Data2.dat and no place from Record.dat\n";
    // Also run when no address or place differs, because the capture may still confirm rows that
    // already hold the right values.
    keepStatus();
    return 0;
  }
  PrintAppliedTables(applied, "field places");
  keepStatus();
  return 0;
}

int Check(const Args& args) {
  const DataFiles data = DataOf(args);
  // Has to come before ChangedDataFiles, since finishing a stopped apply can change which files
  // the user's folder holds. CheckDataFolder does the same step itself, but does not say which
  // files it concerned.
  for (const std::filesystem::path& file : FinishFileSteps(data.changed))
    std::cout << PathText(file) << ": the apply that was stopped part-way is finished\n";
  // Which copy is read, so that a problem names the file it is in.
  const std::vector<std::string> changed = ChangedDataFiles(data);
  for (const std::string& name : changed) std::cout << name << ": the user's copy, " << PathText(data.File(name)) << '\n';
  if (!changed.empty()) std::cout << "the other tables: the shipped ones, " << PathText(data.shipped) << '\n';
  const std::vector<DataProblem> problems = CheckDataFolder(data);
  // A file that is no table at all may fail on every line: the first lines say what it is.
  for (size_t i = 0; i < problems.size() && i < kCheckLinesShown; ++i) std::cout << problems[i].Text() << '\n';
  if (problems.size() > kCheckLinesShown)
    std::cout << "(" << problems.size() - kCheckLinesShown << " more problems, " << problems.size() << " in all)\n";
  // Names the user's folder as soon as one table is read from there, otherwise the shipped one.
  if (problems.empty()) std::cout << PathText(changed.empty() ? data.shipped : data.changed) << ": no problems\n";
  return problems.empty() ? 0 : 1;
}

// Parses, answers help, refuses options the command does not take, and then hands over to the
// command. Wrong usage leaves as UsageError, so main decides the exit status.
int Run(const std::vector<std::string>& words) {
  const std::vector<std::string> common = {"data", "device", "in", "out", "seconds", "channel"};
  std::vector<std::string> valued = common;
  valued.insert(valued.end(), kStandInOptions.begin(), kStandInOptions.end());
  const Args args = ParseArgs(words, valued, kStandInFlags);
  if (args.command.empty()) {
    std::cout << kUsage;
    // Asking for help is a success; leaving out the command is wrong usage and ends with 2, like a
    // UsageError.
    return args.help ? 0 : 2;
  }
  auto help = kCommandHelp.find(args.command);
  if (help == kCommandHelp.end()) throw UsageError("unknown command '" + args.command + "'");
  // Comes before the option and device checks, so 'send --help' works without a device.
  if (args.help) {
    std::cout << help->second;
    return 0;
  }
  if (args.command == "instrument") return RunStandIn(args);
  args.OnlyOptions(common);
  // Only what speaks to the instrument, or writes what it reads, has a channel.
  if (args.command != "messages" && args.command != "send" && args.command != "get" && args.command != "vxf2syx" &&
      args.command != "verify")
    args.OnlyOptions({"data", "device", "in", "out", "seconds"});
  if (args.command == "send" || args.command == "get" || args.command == "capture" || args.command == "verify")
    RequireDevice(args);
  if (args.command == "ports") return Ports(args);
  if (args.command == "messages") return Messages(args);
  if (args.command == "send") return Send(args);
  if (args.command == "get") return Get(args);
  if (args.command == "capture") return Capture(args);
  if (args.command == "apply") return Apply(args);
  if (args.command == "addresses") {
    // Narrower than the lists above: an option such as --seconds would have no effect here, so it
    // is refused instead of ignored.
    args.OnlyOptions({"data"});
    return RunAddressFiles(args);
  }
  if (args.command == "verify") {
    // The model belongs to this local, which has to stay alive until the command returns.
    Tables tables(DataOf(args));
    return RunAddressCheck(args, tables.model);
  }
  if (args.command == "syx2vxf" || args.command == "vxf2syx") {
    Tables tables(DataOf(args));
    return args.command == "syx2vxf" ? SyxToSound(args, tables.model) : SoundToSyx(args, tables.model);
  }
  // Only "check" gets here: the other names in kCommandHelp have returned above, and unknown ones
  // have thrown.
  return Check(args);
}

}  // namespace
}  // namespace vexmora::cli

int main(int argc, char** argv) {
  // Comes before the try block, so that the error texts below are also written in the output mode
  // it sets.
  vexmora::cli::UsePlainOutput();
  try {
    return vexmora::cli::Run(vexmora::ProgramArguments(argc, argv));
  } catch (const vexmora::cli::UsageError& e) {
    std::cerr << "vexmora-cli: " << e.what() << "\n" << vexmora::cli::kUsage;
    // 2 means the command line was wrong and 1 that the work failed, so a script can tell them
    // apart. The usage text follows just the first kind.
    return 2;
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
}
