#pragma once
// Learning the addresses and the record layout from the instrument, one row at a time: the
// user moves the parameter that the prompt names, the instrument sends its parameter change,
// and the program dumps before and after the move show where its field lies. Event driven:
// the window feeds in what the instrument sends and sends what Request() asks for.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ProgramDump.h"
#include "RecordLayout.h"
#include "SysExBytes.h"
#include "Table.h"

namespace vexmora {

// What a message did to the learning.
struct LearnStep {
  enum Kind {
    Ignored,   // not for the learning: no parameter change, or the walk is through
    Taken,     // kept; the learning waits for what comes next
    Reported,  // cannot be the parameter asked for, or the dump does not fit it: `text` says why
    Again,     // more than one place fits: the parameter is to be moved once more
    MovedOn,   // the row is learnt (`text` says what was learnt) and the next row is current
  };
  Kind kind = Ignored;
  std::string text;
};

class AddressLearn {
 public:
  // Walks `rows` of the definition table (value rows; others are left out) and writes what it
  // learns into `SyxGrid`, a learn table of the same rows. `layout` gives the fields' widths.
  AddressLearn(const Table& Datagrid, const RecordLayout& layout, std::vector<int> rows, Table& SyxGrid,
               int channel = kFirstChannel);

  // The row being learnt; nothing once the walk is through.
  std::optional<int> Current() const;
  // What the user is to do now.
  std::string Prompt() const;
  // The message to send now: a program dump request, given once for each dump wanted; empty
  // while the learning waits for the user's move or for the dump asked for.
  std::vector<uint8_t> Request();
  // The dump asked for did not come: Request() asks again.
  void DumpLost() { asked_ = false; }

  // A message from the instrument.
  LearnStep TakeParamChange(const uint8_t* bytes, size_t length);
  // A program dump from the instrument.
  LearnStep TakeDump(const ProgramRecord& record);

  // Leaves the current row as it is and goes on to the next.
  void Skip();
  // Goes back to the row before in the walk, to learn it again.
  void Back();

 private:
  enum class Phase { Before, Move, After };

  // A move taken and waiting for the dump after it.
  struct Move {
    uint32_t id = 0, sub = 0;
    int32_t value = 0;
  };

  std::optional<std::string> Refusal(const ReceivedParamChange& change, int32_t value) const;
  LearnStep Place(const ProgramRecord& before, const ProgramRecord& after);
  LearnStep Learn(const RecordField* field);
  void Enter(size_t position);
  void ReadAgain();

  const Table& Datagrid_;
  const RecordLayout& layout_;
  std::vector<int> rows_;
  Table& SyxGrid_;
  int channel_;

  size_t position_ = 0;  // into rows_
  RecordField shape_;    // the current row's width and sign
  Phase phase_ = Phase::Before;
  bool asked_ = false;  // a dump request is out and unanswered
  bool stale_ = false;  // the move went on after the dump after it was asked for
  std::optional<ProgramRecord> before_;
  Move move_;
  // The places that the moves of the current row so far leave, all at the address of `placesOf_`.
  std::vector<RecordField> places_;
  std::optional<std::pair<uint32_t, uint32_t>> placesOf_;
};

}  // namespace vexmora
