#pragma once
// The stand-in instrument: a Triton's program edit buffer and what it does with the System
// Exclusive messages it receives and the commands of its front panel. Plain C++ over the
// program's tables; the ports that carry its messages are elsewhere (StandInPorts).

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ProgramDump.h"
#include "StandInSetup.h"
#include "SysExBytes.h"

namespace vexmora {

// Faults of real setups. Every received message counts, the lost ones too.
struct StandInFaults {
  // How long each answer waits before it leaves.
  std::chrono::milliseconds answerDelay{0};
  // No answers at all: no Data Load Completed and its kin, no dump, no inquiry reply.
  bool silent = false;
  // Answers only the first N messages; the later ones are still applied.
  size_t answerFirst = SIZE_MAX;
  // Every k-th message is lost on the cable: neither applied nor answered (0: none).
  size_t dropEvery = 0;
  // Goes away after N messages, as an unplugged device: the N-th is still handled and answered.
  size_t goneAfter = SIZE_MAX;
  // Every program dump it sends is cut to this many bytes, its F7 included, as a cable pulled
  // during a dump leaves it, or grown to them with 00 bytes, as a faulty device sends it (0:
  // whole dumps).
  size_t dumpBytes = 0;
};

// The longest message the stand-in sends ("send", a grown dump): far past what the editor reads,
// and within what its ports hold of one message.
inline constexpr size_t kLongestSent = 1000000;

struct StandInOptions {
  int channel = 1;  // the global MIDI channel, 1 to 16
  std::array<uint8_t, 4> version{1, 5, 0, 0};
  StandInFaults faults;
};

// A message to send, and how long it waits before it leaves.
struct Outgoing {
  std::vector<uint8_t> bytes;
  std::chrono::milliseconds delay{0};
};

struct Reaction {
  std::vector<Outgoing> send;
  // What to print: a line for each message received or sent, and the front panel's texts
  // (a command refused, the help) and the going away.
  std::vector<std::string> log;
  // The instrument has gone away: its ports close once `send` has left, and it ends.
  bool goneAway = false;
  // The front panel's "quit": the stand-in ends.
  bool quit = false;
};

class StandIn {
 public:
  // The setup must come from LoadStandInSetup, which checks what the stand-in reads.
  StandIn(StandInSetup setup, StandInOptions options);

  // One whole received message; after going away, nothing.
  Reaction Receive(const uint8_t* bytes, size_t length);
  // One command line: "set NAME VALUE", "program N", "send BYTES", "help" or "quit". What it sends is no
  // answer: the answer faults do not touch it.
  Reaction FrontPanel(const std::string& line);

  const ProgramRecord& EditBuffer() const { return record_; }
  // The value of a parameter row, also of one outside the record; nothing for a heading.
  std::optional<int32_t> Value(int row) const;

 private:
  struct Parameter {
    int row = 0;
    bool option = false;
    int32_t low = 0, high = 0;
    RecordField field;  // outside the record: the value is held beside it
  };
  // What a received message means, and the answer it asks for.
  struct Heard {
    std::string meaning;
    std::vector<uint8_t> answer;
    std::string answerMeaning;
  };

  Heard Hear(const uint8_t* bytes, size_t length);
  Heard HearOwn(const uint8_t* bytes, size_t length);
  Heard HearParameterChange(const uint8_t* bytes);
  Heard Answer(std::string meaning, InstrumentAnswer answer);
  const Parameter* ParameterOf(int row) const;
  std::string ValueText(const Parameter& parameter, int32_t value) const;
  void Store(const Parameter& parameter, int32_t value);
  // The rows outside the record take `values`, and those it lacks the value nearest to 0.
  void ResetHeld(const std::map<int, int32_t>& values);
  void GoAway(Reaction& reaction);
  Reaction Set(const std::string& text);
  Reaction ChangeProgram(const std::string& text);
  // The front panel's "send": bytes as typed, as another device on the cable sends them.
  Reaction SendTyped(const std::string& text);
  void MakeUpProgram(int number);

  StandInSetup setup_;
  StandInOptions options_;
  std::vector<Parameter> parameters_;                 // the value rows, in row order
  std::map<std::pair<int32_t, int32_t>, int> rowAt_;  // (ID, SUB) -> definition row
  ProgramRecord record_{};
  std::map<int, int32_t> held_;  // the rows outside the record
  size_t received_ = 0;
  bool gone_ = false;
};

// "-> F0 42 30 50 23 F7  Data Load Completed": a message as the log shows it; one of more
// than 16 bytes by its first 8, its last and its length.
std::string LogLine(const char* direction, const uint8_t* bytes, size_t length, const std::string& meaning);

}  // namespace vexmora
