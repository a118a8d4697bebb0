// The output's queue: which waiting parameter change a newer one replaces, and which it must not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OutputQueue.h"
#include "ProgramDump.h"
#include "SysExBytes.h"

namespace vexmora {
namespace {

// A step of a case: a parameter change of row `row` to `value` on `channel`, another message,
// the front taken by the wire, or everything dropped.
struct Step {
  // Wire and Drop act on the queue and carry no message; the other kinds are pushed. `row`,
  // `value` and `channel` count for Change alone.
  enum Kind { Change, NoteOn, NoteOff, Dump, Request, OtherSysEx, Wire, Drop } kind = Change;
  int row = 0;
  int value = 0;
  int channel = 1;
};
Step P(int row, int value, int channel = 1) { return {Step::Change, row, value, channel}; }
constexpr Step kNoteOn{Step::NoteOn}, kNoteOff{Step::NoteOff}, kDump{Step::Dump}, kRequest{Step::Request},
    kOtherSysEx{Step::OtherSysEx}, kWire{Step::Wire}, kDrop{Step::Drop};

std::vector<uint8_t> Bytes(const Step& s) {
  switch (s.kind) {
    case Step::Change: {
      // Row 1 becomes ID 0x0101, and Describe reads the row back from the ID's low byte and the
      // value from its own low byte, so the cases keep both numbers small.
      const ParamChangeBytes b = BuildParamChange(0x0100 + s.row, 0, s.value, s.channel);
      return {b.begin(), b.end()};
    }
    case Step::NoteOn: return {0x90, 0x3C, 0x64};
    case Step::NoteOff: return {0x80, 0x3C, 0x40};
    case Step::Dump: return BuildProgramDump(ProgramRecord{}, 1);
    case Step::Request: return BuildProgramDumpRequest(1);
    // 13 bytes of the instrument's own that set no single parameter: never merged.
    case Step::OtherSysEx: return {0xF0, 0x42, 0x30, 0x50, 0x42, 0x03, 0x01, 0x01, 0, 0, 0, 1, 0xF7};
    // Wire and Drop end here with no bytes; the test handles them before it would ask for any.
    default: return {};
  }
}

// "r1=5" for a change (with "@2" on another channel than the first), otherwise its kind.
std::string Describe(const std::vector<uint8_t>& m) {
  // Tells the messages apart by length first, which works because the steps produce only a few
  // shapes: 3 bytes is a note, 13 a change or the other message, more a dump, and anything else a
  // request.
  if (m.size() == 3) return m[0] == 0x90 ? "on" : "off";
  // The length alone is not enough: the other message has 13 bytes too and differs in byte 4.
  if (m.size() == kParamChangeLength && m[4] == kParameterChange) {
    std::string text = "r" + std::to_string(m[7]) + "=" + std::to_string(m[11]);
    // The low four bits hold the channel counted from 0, so 0x31 reads as "@2".
    if (m[2] != 0x30) text += "@" + std::to_string((m[2] & 0x0F) + 1);
    return text;
  }
  if (m.size() == kParamChangeLength) return "other";
  return m.size() > kParamChangeLength ? "dump" : "request";
}

struct Case {
  const char* what;
  std::vector<Step> steps;
  std::vector<std::string> wire;     // what the wire took, in order
  std::vector<std::string> waiting;  // what still waits, in order
  // How many pushes took the place of a waiting change instead of adding a message.
  int replaced = 0;
};

// A newer change takes over a waiting one of the same row and channel, in the older one's place.
// Changes of other rows or channels between them do not prevent it, but a note, a dump, a request
// or another message does, even if it stands behind a different row. For the interleaved rows,
// five pushes leave r1=3 and r2=2 with three replaced. What the wire took or Clear dropped can no
// longer be replaced, so the next change of that row queues anew.
TEST(OutputQueue, ANewerValueTakesTheWaitingChangesPlaceAndNothingElseMoves) {
  const std::vector<Case> cases = {
      {"same row twice", {P(1, 10), P(1, 11)}, {}, {"r1=11"}, 1},
      {"a batch, each row once", {P(1, 1), P(2, 2), P(3, 3)}, {}, {"r1=1", "r2=2", "r3=3"}, 0},
      {"two rows interleaved keep their order",
       {P(1, 1), P(2, 1), P(1, 2), P(2, 2), P(1, 3)},
       {},
       {"r1=3", "r2=2"},
       3},
      {"a row on the wire, then queued again", {P(1, 1), kWire, P(1, 2)}, {"r1=1"}, {"r1=2"}, 0},
      {"the next in turn is still replaced",
       {P(1, 1), P(2, 1), kWire, P(1, 2), P(2, 2), kWire, P(1, 3)},
       {"r1=1", "r2=2"},
       {"r1=3"},
       2},
      {"a dump between", {P(1, 1), kDump, P(1, 2), P(1, 3)}, {}, {"r1=1", "dump", "r1=3"}, 1},
      {"a dump request between", {P(1, 1), P(2, 1), kRequest, P(2, 2)}, {}, {"r1=1", "r2=1", "request", "r2=2"}, 0},
      {"another channel is another parameter",
       {P(1, 1), P(1, 2, 2), P(1, 3)},
       {},
       {"r1=3", "r1=2@2"},
       1},
      {"notes between",
       {P(1, 1), kNoteOn, P(1, 2), kNoteOff, P(1, 3)},
       {},
       {"r1=1", "on", "r1=2", "off", "r1=3"},
       0},
      {"a note after another row still stops it",
       {P(1, 1), P(2, 1), kNoteOn, P(1, 2)},
       {},
       {"r1=1", "r2=1", "on", "r1=2"},
       0},
      {"notes are never merged", {kNoteOn, kNoteOn, kNoteOff, kNoteOff}, {}, {"on", "on", "off", "off"}, 0},
      {"another message of 13 bytes", {P(1, 1), kOtherSysEx, kOtherSysEx, P(1, 2)}, {}, {"r1=1", "other", "other", "r1=2"}, 0},
      {"after the barrier has left", {P(1, 1), kNoteOn, kWire, kWire, P(1, 2)}, {"r1=1", "on"}, {"r1=2"}, 0},
      {"dropped, then queued again", {P(1, 1), P(2, 1), kDrop, P(1, 2), P(1, 3)}, {}, {"r1=3"}, 1},
  };
  for (const Case& c : cases) {
    OutputQueue queue;
    std::vector<std::string> wire;
    int replaced = 0;
    for (const Step& s : c.steps) {
      if (s.kind == Step::Wire) {
        // Catches a case with more Wire steps than messages before Pop is called on an empty
        // queue; it ends the whole test, not just this case.
        ASSERT_FALSE(queue.Empty()) << c.what;
        wire.push_back(Describe(queue.Pop()));
      } else if (s.kind == Step::Drop) {
        queue.Clear();
      } else {
        const std::vector<uint8_t> m = Bytes(s);
        // Push returns true when it replaced a waiting change, which adds 1 here.
        replaced += queue.Push(m.data(), m.size());
      }
    }
    std::vector<std::string> waiting;
    // Has to be read before the loop below drains the queue.
    EXPECT_EQ(queue.Size(), c.waiting.size()) << c.what;
    while (!queue.Empty()) waiting.push_back(Describe(queue.Pop()));
    EXPECT_EQ(wire, c.wire) << c.what;
    EXPECT_EQ(waiting, c.waiting) << c.what;
    EXPECT_EQ(replaced, c.replaced) << c.what;
  }
}

// Describe sees only the low bytes, so the whole message is compared here. The values 0x0001 and
// 0x7F7F differ in both bytes, which would show a merge that carried over just one of them, and
// the nonzero second number and channel 3 would show a byte lost elsewhere.
TEST(OutputQueue, AMergedChangeKeepsEveryByteButTheValue) {
  OutputQueue queue;
  const ParamChangeBytes first = BuildParamChange(0x0123, 0x0045, 0x0001, 3);
  const ParamChangeBytes second = BuildParamChange(0x0123, 0x0045, 0x7F7F, 3);
  queue.Push(first.data(), first.size());
  // True means the first message was replaced, so the single Pop below yields the merged one.
  EXPECT_TRUE(queue.Push(second.data(), second.size()));
  EXPECT_EQ(queue.Pop(), std::vector<uint8_t>(second.begin(), second.end()));
}

}  // namespace
}  // namespace vexmora
