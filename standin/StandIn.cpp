/*
 * Turns received MIDI bytes and typed command lines into a Reaction, which tells the caller what
 * to send and what to print. Receive counts the message and applies the configured faults, while
 * Hear, HearOwn and HearParameterChange narrow it down, each relying on the checks made before it.
 * FrontPanel hands its line to Set, ChangeProgram or SendTyped. Both paths work on the same edit
 * buffer: a parameter's value lies in record_ if the layout places it there, otherwise in held_.
 * Once gone_ is set, both entries return an empty reaction.
 */
#include "StandIn.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>

#include "IntegerText.h"
#include "NoteMessages.h"
#include "PanelSetting.h"
#include "ParamChange.h"
#include "ParameterTables.h"
#include "SysExBytes.h"
#include "SysExSender.h"
#include "ValueCodes.h"

namespace vexmora {

namespace {

constexpr size_t kLogWholeBytes = 16;  // longer messages show their first 8 bytes and their last
constexpr size_t kLogHeadBytes = 8;
constexpr int kLastProgram = 127;

// The blank follows each byte but the last, so the text has no trailing blank. A length of 0 gives
// an empty text without touching `bytes`.
std::string HexBytes(const uint8_t* bytes, size_t length) {
  std::string text;
  for (size_t i = 0; i < length; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, i + 1 < length ? "%02X " : "%02X", bytes[i]);
    text += hex;
  }
  return text;
}

std::string HexByte(uint8_t byte) { return HexBytes(&byte, 1) + "h"; }

// The mask keeps the low 16 bits, so the text is four digits at most and fits `hex` with its
// terminator: 261 gives "0105".
std::string HexWord(int32_t word) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(word & 0xFFFF));
  return hex;
}

std::string AnswerText(InstrumentAnswer answer) {
  switch (answer) {
    case InstrumentAnswer::Completed:
      return "Data Load Completed";
    case InstrumentAnswer::LoadError:
      return "Data Load Error";
    case InstrumentAnswer::FormatError:
      return "Data Format Error";
    case InstrumentAnswer::None:
      break;
  }
  return "";
}

// Keeps the message a send builds, for the reaction to carry.
class KeepingSender : public SysExSender {
 public:
  std::vector<uint8_t> bytes;
  // Replaces what was kept, so after several sends `bytes` holds the last message.
  void SendSysEx(const uint8_t* message, size_t length) override { bytes.assign(message, message + length); }
};

const char* const kPanelHelp[] = {
    "front panel commands:",
    "  set NAME VALUE  change a parameter and send its parameter change; NAME is the row's name or",
    "                  number in Data2.dat, VALUE a number or, for a list, an option's name",
    "  program N       change to program N (0 to 127) and send its dump; 0 is the init sound,",
    "                  1 to 127 are made up by the stand-in, each drawn from its number",
    "  send BYTES      send the bytes as they are, as another device on the cable may: hex bytes",
    "                  (F0 43 10 ... F7), N*HH for N bytes HH; \"times K\" at the end sends it K times",
    "  quit            end the stand-in",
};

}  // namespace

// setup_ is declared before record_ and so is initialised first; record_ can therefore copy
// `initial` out of the setup already moved in.
StandIn::StandIn(StandInSetup setup, StandInOptions options)
    : setup_(std::move(setup)), options_(options), record_(setup_.initial) {
  const Table& Datagrid = setup_.Datagrid;
  for (int r = 1; r <= ParameterCount(Datagrid); ++r) {
    // A row of neither kind is a heading. It gets no Parameter and no address, so Value returns
    // nothing for it and a parameter change cannot reach it.
    if (!IsOptionRow(Datagrid, r) && !IsScalarRow(Datagrid, r)) continue;
    Parameter parameter;
    parameter.row = r;
    parameter.option = IsOptionRow(Datagrid, r);
    parameter.low = ReadIntegerCell(Datagrid, DefCol::Low, r);
    parameter.high = ReadIntegerCell(Datagrid, DefCol::High, r);
    if (const RecordField* field = setup_.layout.ForRow(r)) parameter.field = *field;
    // Rows are added in rising order, which the binary search in ParameterOf depends on.
    parameters_.push_back(parameter);
    rowAt_.emplace(std::make_pair(ReadHexCell(setup_.AddressGrid.Cell(DefCol::Address1, r)),
                                  ReadHexCell(setup_.AddressGrid.Cell(DefCol::Address2, r))),
                   r);
  }
  // Must follow the loop: ResetHeld walks parameters_ to find the rows that need a held value.
  ResetHeld(setup_.held);
}

std::optional<int32_t> StandIn::Value(int row) const {
  const Parameter* parameter = ParameterOf(row);
  if (!parameter) return std::nullopt;
  if (parameter->field.InRecord()) return ReadField(record_, parameter->field);
  // at() throws for an absent row, but ResetHeld has left an entry for each parameter outside the
  // record.
  return held_.at(row);
}

namespace {

// A program dump cut or grown (with 00 bytes before its F7) to `bytes` bytes, its F7 included;
// every other message as it is.
void CutDump(std::vector<uint8_t>& message, size_t bytes, int channel) {
  // A size of 0 or 1 leaves the message alone, as there would be no room for a start byte and F7.
  // When a longer dump is cut to 100, its first 99 bytes stay and F7 becomes the hundredth.
  if (bytes < 2 || message.size() == bytes || !IsProgramDumpHeader(message.data(), message.size(), channel)) return;
  message.resize(bytes - 1, 0x00);
  message.push_back(kSysExEnd);
}

// The bytes of the front panel's "send": hex bytes, N*HH for N bytes HH, then "times K".
struct Typed {
  std::vector<uint8_t> bytes;
  size_t times = 1;
};

// Each repeat becomes an Outgoing with its own copy of the bytes, so this bounds how many
// SendTyped queues for one line.
constexpr size_t kMostTimes = 100000;

// Works word by word: "F0 3*00 F7 times 2" gives the five bytes F0 00 00 00 F7 and a `times` of 2.
// A word that does not fit throws, so the caller never sees half a message.
Typed ReadTypedBytes(const std::string& text) {
  std::istringstream in(text);
  Typed typed;
  for (std::string word; in >> word;) {
    if (word == "times") {
      std::string count;
      int32_t k = 0;
      // The last test tries to read one more word and refuses the line if there is one, which
      // keeps "times K" at the end.
      if (!(in >> count) || !TryReadInteger(count, k) || k < 1 || static_cast<size_t>(k) > kMostTimes || in >> count)
        throw PanelError("times wants a count from 1 to " + std::to_string(kMostTimes) + " at the end of the line");
      typed.times = static_cast<size_t>(k);
      break;
    }
    size_t count = 1;
    const size_t star = word.find('*');
    int32_t n = 0;
    // "3*7F" is split into the count 3 and the word "7F", which then passes the same check as a
    // plain byte.
    if (star != std::string::npos) {
      if (!TryReadInteger(word.substr(0, star), n) || n < 1)
        throw PanelError("not a count of bytes: " + QuotedText(word));
      count = static_cast<size_t>(n);
      word = word.substr(star + 1);
    }
    unsigned value = 0;
    // sscanf alone would take "5g" as 5, so the size and the digits are checked as well.
    if (word.size() != 2 || std::sscanf(word.c_str(), "%2x", &value) != 1 ||
        word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
      throw PanelError("not a hex byte: " + QuotedText(word));
    // Checked before the insert, so a count like 2000000000 is refused without first asking for
    // that much memory.
    if (typed.bytes.size() + count > kLongestSent)
      throw PanelError("send makes at most " + std::to_string(kLongestSent) + " bytes");
    typed.bytes.insert(typed.bytes.end(), count, static_cast<uint8_t>(value));
  }
  // Reached with nothing collected by an empty line, and also by "times 3" with no bytes before
  // it.
  if (typed.bytes.empty()) throw PanelError("send wants the bytes of a message, as F0 43 10 ... F7");
  return typed;
}

}  // namespace

Reaction StandIn::Receive(const uint8_t* bytes, size_t length) {
  Reaction reaction;
  if (gone_) return reaction;
  const StandInFaults& faults = options_.faults;
  // True here just for a goneAfter of 0, where the first message is neither counted nor logged.
  // For larger values the check at the end of this method has already set gone_.
  if (received_ >= faults.goneAfter) {
    GoAway(reaction);
    return reaction;
  }
  const size_t n = ++received_;
  // With dropEvery 3, messages 3, 6 and 9 are lost. Hear is not called for them, so the edit
  // buffer stays as it was. The test for 0 must come first, since it guards the remainder.
  if (faults.dropEvery > 0 && n % faults.dropEvery == 0) {
    reaction.log.push_back(
        LogLine("<-", bytes, length, "lost on the cable (one message in " + std::to_string(faults.dropEvery) + " is)"));
  } else {
    // Runs before the answer faults are looked at, so a message that gets no answer still changes
    // the edit buffer.
    Heard heard = Hear(bytes, length);
    // n counts from 1 and includes lost messages: with answerFirst 2 and dropEvery 2, only message
    // 1 is answered.
    const bool answers = !faults.silent && n <= faults.answerFirst;
    if (!heard.answer.empty() && !answers)
      heard.meaning +=
          faults.silent ? "; not answered (no answers)"
                        : "; not answered (answers only the first " + std::to_string(faults.answerFirst) + " messages)";
    reaction.log.push_back(LogLine("<-", bytes, length, heard.meaning));
    if (answers && !heard.answer.empty()) {
      // The cut comes before the log line, so the log shows the bytes that leave. The move into
      // `send` has to come last, because it takes the bytes the log line reads.
      CutDump(heard.answer, faults.dumpBytes, options_.channel);
      reaction.log.push_back(LogLine("->", heard.answer.data(), heard.answer.size(), heard.answerMeaning));
      reaction.send.push_back({std::move(heard.answer), faults.answerDelay});
    }
  }
  // Checked after handling, so one Reaction can carry both the last answer and goneAway.
  if (received_ >= faults.goneAfter) GoAway(reaction);
  return reaction;
}

void StandIn::GoAway(Reaction& reaction) {
  gone_ = true;
  reaction.goneAway = true;
  reaction.log.push_back("gone away after " + std::to_string(received_) + " messages, as an unplugged device");
}

StandIn::Heard StandIn::Hear(const uint8_t* bytes, size_t length) {
  const int channel = options_.channel;
  // A note is played, not answered: the log says which.
  if (std::optional<std::string> note = DescribeNoteMessage(bytes, length)) return {*note, {}, ""};
  if (length == 0 || bytes[0] != kSysExStart) return {"ignored: not System Exclusive", {}, ""};
  // Must come before the maker check: a device inquiry is a universal message, with 7E where a
  // maker's number would be, and would be ignored there.
  if (IsDeviceInquiryFor(bytes, length, channel))
    return {"device inquiry", BuildInquiryReply({channel, options_.version}),
            "inquiry reply, version " + VersionText(options_.version)};
  if (length < 2 || bytes[1] != kKorgId) return {"ignored: not for this instrument's maker", {}, ""};
  if (length < 4 || bytes[3] != kTritonId) return {"ignored: not for this instrument", {}, ""};
  const std::optional<int> on = ChannelOfFormatByte(bytes[2]);
  // `on` is empty when bytes[2] is no format byte. An empty optional is unequal to any channel, so
  // this one test covers both cases and the text tells them apart.
  if (on != channel)
    return {"ignored: " + (on ? "channel " + std::to_string(*on) : "format byte " + HexByte(bytes[2])) +
                ", not channel " + std::to_string(channel),
            {},
            ""};
  return HearOwn(bytes, length);
}

// Hear has matched the start, maker, channel and model, so at least four bytes exist. From here on
// a bad message is answered with an error instead of being ignored.
StandIn::Heard StandIn::HearOwn(const uint8_t* bytes, size_t length) {
  const int channel = options_.channel;
  if (bytes[length - 1] != kSysExEnd) return Answer("malformed: no F7 at the end", InstrumentAnswer::FormatError);
  // Skips the F0 in front and the F7 at the end; the bytes between must be data bytes, below 80h.
  for (size_t i = 1; i + 1 < length; ++i)
    if (bytes[i] >= 0x80)
      return Answer("malformed: the status byte " + HexByte(bytes[i]) + " inside", InstrumentAnswer::FormatError);
  // Six bytes are the least: F0, maker, format, model, function, F7. With five, bytes[4] would be
  // the F7 itself.
  if (length < 6) return Answer("malformed: no function", InstrumentAnswer::FormatError);
  const std::string size = std::to_string(length) + " bytes";
  switch (bytes[4]) {
    case kParameterChange:
      // This exact length lets HearParameterChange read up to bytes[11] without checks of its own.
      if (length != kParamChangeLength)
        return Answer("malformed: a parameter change of " + size + ", not 13", InstrumentAnswer::FormatError);
      return HearParameterChange(bytes);
    case kCurrentProgramDumpRequest:
      if (!IsProgramDumpRequest(bytes, length, channel))
        return Answer("malformed: a program dump request of " + size, InstrumentAnswer::FormatError);
      return {"current program dump request", BuildProgramDump(record_, channel),
              "current program dump: " + QuotedText(ProgramName(record_), '"')};
    case kCurrentProgramDump:
      // record_ is replaced only after the whole dump has parsed, so a malformed one leaves the
      // edit buffer unchanged. Values in held_ are not part of a dump and stay too.
      if (const std::optional<ProgramRecord> record = ParseProgramDump(bytes, length, channel)) {
        record_ = *record;
        return Answer("current program dump: " + QuotedText(ProgramName(record_), '"') + " into the edit buffer",
                      InstrumentAnswer::Completed);
      }
      return Answer("malformed: a program dump of " + size + ", not " + std::to_string(kProgramDumpLength),
                    InstrumentAnswer::FormatError);
    default:
      return Answer("malformed: unknown function " + HexByte(bytes[4]), InstrumentAnswer::FormatError);
  }
}

StandIn::Heard StandIn::HearParameterChange(const uint8_t* bytes) {
  // The high byte comes first: 01 05 gives 0105h, the form in which rowAt_ is searched and the log
  // shows it.
  const int32_t id = (bytes[6] << 8) | bytes[7], sub = (bytes[8] << 8) | bytes[9];
  const std::string address = HexWord(id) + " " + HexWord(sub);
  if (bytes[5] != kProgramEditMode)
    return Answer("parameter change in mode " + HexByte(bytes[5]) + " at " + address + ": no program edit parameter",
                  InstrumentAnswer::LoadError);
  const auto at = rowAt_.find({id, sub});
  if (at == rowAt_.end()) return Answer("parameter change: no parameter at " + address, InstrumentAnswer::LoadError);
  // Cannot be null: the constructor enters a row in rowAt_ together with its Parameter.
  const Parameter& parameter = *ParameterOf(at->second);
  const int32_t value = DecodeValue(bytes[10], bytes[11], parameter.option);
  const std::string what = "parameter change: row " + std::to_string(parameter.row) + " (" +
                           setup_.Datagrid.Cell(DefCol::Name, parameter.row) + ") = " + ValueText(parameter, value);
  // Both limits are allowed values. A value beyond them is answered with a load error and not
  // stored.
  if (value < parameter.low || value > parameter.high)
    return Answer(what + ", outside " + std::to_string(parameter.low) + "..." + std::to_string(parameter.high),
                  InstrumentAnswer::LoadError);
  Store(parameter, value);
  return Answer(what, InstrumentAnswer::Completed);
}

StandIn::Heard StandIn::Answer(std::string meaning, InstrumentAnswer answer) {
  return {std::move(meaning), BuildAnswer(answer, options_.channel), AnswerText(answer)};
}

// lower_bound finds the first row not below the one asked for, so the row must be compared again:
// among rows 2, 3 and 5, asking for 4 finds 5 and returns null. The pointers stay valid because
// parameters_ does not change after the constructor.
const StandIn::Parameter* StandIn::ParameterOf(int row) const {
  const auto it = std::lower_bound(parameters_.begin(), parameters_.end(), row,
                                   [](const Parameter& p, int r) { return p.row < r; });
  return it != parameters_.end() && it->row == row ? &*it : nullptr;
}

std::string StandIn::ValueText(const Parameter& parameter, int32_t value) const {
  std::string text = std::to_string(value);
  // A negative value cannot index an option list, so it is shown as a bare number.
  if (!parameter.option || value < 0) return text;
  const std::string name = OptionName(setup_.Datagrid, setup_.OptGrid, parameter.row, value);
  return name.empty() ? text : text + " (" + name + ")";
}

// Does not check the range; callers must pass a value within low..high.
void StandIn::Store(const Parameter& parameter, int32_t value) {
  if (parameter.field.InRecord())
    WriteField(record_, parameter.field, value);
  else
    held_[parameter.row] = value;
}

void StandIn::ResetHeld(const std::map<int, int32_t>& values) {
  held_ = values;
  // emplace leaves existing entries alone, so the given values win. For the rest, a range of 1..16
  // gives 1, -20..-5 gives -5 and -5..5 gives 0. clamp needs low <= high, which LoadStandInSetup
  // checks.
  for (const Parameter& p : parameters_)
    if (!p.field.InRecord()) held_.emplace(p.row, std::clamp(0, p.low, p.high));
}

Reaction StandIn::FrontPanel(const std::string& line) {
  std::istringstream in(line);
  std::string command, rest;
  in >> command;
  std::getline(in, rest);
  Reaction reaction;
  if (command.empty() || gone_) return reaction;
  try {
    if (command == "set") return Set(rest);
    if (command == "program") return ChangeProgram(rest);
    if (command == "send") return SendTyped(rest);
    if (command == "quit") {
      reaction.quit = true;
    } else if (command == "help") {
      reaction.log.assign(std::begin(kPanelHelp), std::end(kPanelHelp));
    } else {
      throw PanelError("unknown command " + QuotedText(command) +
                       "; the commands are set, program, send, help and quit");
    }
  } catch (const Error& e) {
    reaction.log.push_back(std::string("front panel: ") + e.what());
  }
  return reaction;
}

Reaction StandIn::Set(const std::string& text) {
  const PanelSetting setting = ResolvePanelSetting(text, setup_.Datagrid, setup_.OptGrid);
  const Parameter& parameter = *ParameterOf(setting.row);
  KeepingSender out;
  // The sender just keeps the message, so the bytes can be logged before they are moved into the
  // reaction.
  SendParamChange(setup_.AddressGrid, parameter.row,
                  parameter.option ? EncodeOption(setting.value) : EncodeScalar(setting.value), options_.channel, out);
  Store(parameter, setting.value);
  Reaction reaction;
  reaction.log.push_back(LogLine("->", out.bytes.data(), out.bytes.size(),
                                 "parameter change: row " + std::to_string(parameter.row) + " (" +
                                     setup_.Datagrid.Cell(DefCol::Name, parameter.row) +
                                     ") = " + ValueText(parameter, setting.value)));
  reaction.send.push_back({std::move(out.bytes), std::chrono::milliseconds(0)});
  return reaction;
}

// The bytes are neither interpreted nor applied to the edit buffer. Repeats share a single log
// line but are queued as separate messages.
Reaction StandIn::SendTyped(const std::string& text) {
  const Typed typed = ReadTypedBytes(text);
  Reaction reaction;
  const std::string times = typed.times == 1 ? "" : ", " + std::to_string(typed.times) + " times";
  reaction.log.push_back(LogLine("->", typed.bytes.data(), typed.bytes.size(), "as typed" + times));
  for (size_t i = 0; i < typed.times; ++i) reaction.send.push_back({typed.bytes, std::chrono::milliseconds(0)});
  return reaction;
}

Reaction StandIn::ChangeProgram(const std::string& text) {
  int32_t number = -1;
  // The text still has the blank after "program", which the message strips. If it is all blanks,
  // find_first_not_of gives npos, and min brings that down to the size so that substr does not
  // throw.
  if (!TryReadInteger(text, number) || number < 0 || number > kLastProgram)
    throw PanelError("program wants a number from 0 to " + std::to_string(kLastProgram) + ", not " +
                     QuotedText(text.substr(std::min(text.find_first_not_of(' '), text.size()))));
  // Both branches set the record and the held values, so nothing from the previous program carries
  // over.
  if (number == 0) {
    record_ = setup_.initSound;
    ResetHeld(setup_.held);
  } else {
    MakeUpProgram(number);
  }
  Reaction reaction;
  std::vector<uint8_t> dump = BuildProgramDump(record_, options_.channel);
  // Cuts this copy, not record_, so a later dump request starts from the whole program again.
  CutDump(dump, options_.faults.dumpBytes, options_.channel);
  reaction.log.push_back(LogLine(
      "->", dump.data(), dump.size(),
      "current program dump: program " + std::to_string(number) + ", " + QuotedText(ProgramName(record_), '"')));
  reaction.send.push_back({std::move(dump), std::chrono::milliseconds(0)});
  return reaction;
}

void StandIn::MakeUpProgram(int number) {
  // mt19937's sequence is the same everywhere, so a program number means one program.
  std::mt19937 draw(static_cast<uint32_t>(number));
  // Starting from the init sound gives fixed contents to any part of the record that no parameter
  // covers.
  record_ = setup_.initSound;
  char name[kProgramNameSize + 1];
  std::snprintf(name, sizeof name, "Program %03d", number);
  WriteProgramName(record_, name);
  // Takes one draw per parameter in row order, so adding or removing a row changes the values of
  // the rows after it in each made-up program.
  for (const Parameter& p : parameters_) {
    // A range of -99..99 spans 199 values; a draw of 500 leaves the remainder 102, which gives -99
    // + 102 = 3.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(p.high) - p.low + 1);
    Store(p, static_cast<int32_t>(p.low + static_cast<int64_t>(draw() % span)));
  }
}

// 16 bytes are shown whole; 20 bytes become the first 8, " ... ", the last one and "(20 bytes)".
// An empty meaning adds no trailing blanks.
std::string LogLine(const char* direction, const uint8_t* bytes, size_t length, const std::string& meaning) {
  std::string shown = length > kLogWholeBytes
                          ? HexBytes(bytes, kLogHeadBytes) + " ... " + HexBytes(bytes + length - 1, 1) + " (" +
                                std::to_string(length) + " bytes)"
                          : HexBytes(bytes, length);
  return std::string(direction) + " " + shown + (meaning.empty() ? "" : "  " + meaning);
}

}  // namespace vexmora
