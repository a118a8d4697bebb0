// Opening and closing a device's two ports, on recording ports, and the texts about changes
// that did not leave.
#include <gtest/gtest.h>

#include "Connection.h"
#include "FakeMidiPorts.h"

namespace vexmora {
namespace {

// Two devices on each side, made anew for each case so that no open port or count carries over.
// The port names take the device's view: its "out" is what the editor's input opens.
struct Ports {
  test::FakeMidiInput in;
  test::FakeMidiOutput out;
  Ports() {
    in.devices = {"A:out", "B:out"};
    out.devices = {"A:in", "B:in"};
  }
};

// The name, then the device for the input port, then the one for the output port; an empty text
// means there is no such port.
const DeviceEntry kB{"B", "B:out", "B:in"};

TEST(Connection, OpensBothPortsOnTheDeviceAndClosesThemOutputFirst) {
  Ports p;
  EXPECT_EQ(OpenPorts(p.in, p.out, kB), std::nullopt);
  EXPECT_TRUE(p.in.IsOpen() && p.out.IsOpen());
  EXPECT_EQ(p.in.Device(), "B:out");
  EXPECT_EQ(p.out.Device(), "B:in");
  p.out.waiting = 7;
  // The result is the number of messages still waiting in the output when it closes: 7 here, and 0
  // once it is closed.
  EXPECT_EQ(ClosePorts(p.in, p.out), 7u);
  EXPECT_FALSE(p.in.IsOpen() || p.out.IsOpen());
  EXPECT_EQ(ClosePorts(p.in, p.out), 0u);  // closing closed ports does nothing
}

// Either port may be the one that fails: the result is that port's own reason, and the other port
// must not stay open.
TEST(Connection, APortThatDoesNotOpenLeavesBothClosedWithItsReason) {
  for (bool inputFails : {false, true}) {
    Ports p;
    (inputFails ? p.in.failOpen : p.out.failOpen) = true;
    EXPECT_EQ(OpenPorts(p.in, p.out, kB), std::string(inputFails ? "input device busy" : "output device busy"));
    EXPECT_FALSE(p.in.IsOpen() || p.out.IsOpen());
  }
}

TEST(Connection, ADeviceThatIsNotThereIsRefusedAndNothingStaysOpen) {
  Ports p;
  // The input list still has "B:out", so only the output is missing, and the input must not be
  // left open for it.
  p.out.devices = {"A:in"};
  EXPECT_EQ(OpenPorts(p.in, p.out, kB), std::string("The MIDI output device \"B:in\" is not available."));
  EXPECT_FALSE(p.in.IsOpen() || p.out.IsOpen());
}

// An output is required and an input is not: an empty input name still counts as success, while an
// empty output name is refused although "B:out" is there to open.
TEST(Connection, ADeviceWithoutAnInputOpensItsOutputAlone) {
  Ports p;
  EXPECT_EQ(OpenPorts(p.in, p.out, {"Synth", "", "B:in"}), std::nullopt);
  EXPECT_TRUE(p.out.IsOpen());
  EXPECT_FALSE(p.in.IsOpen());
  ClosePorts(p.in, p.out);
  EXPECT_EQ(OpenPorts(p.in, p.out, {"Nothing", "B:out", ""}).value_or(""), "There is no MIDI output device to open.");
}

TEST(Connection, TheCountersOfAConnectionStartAtItsOpening) {
  OutputStats atOpen;
  atOpen.sent = 400;
  atOpen.failed = 7;
  atOpen.completed = 390;
  atOpen.loadErrors = 2;
  atOpen.formatErrors = 1;
  atOpen.answerTimeouts = 3;
  OutputStats now = atOpen;
  now.waiting = 5;
  now.sent += 10;
  now.completed += 9;
  now.formatErrors += 1;
  now.pace = OutputPace::Answers;
  // Counters are differences from the opening, such as formatErrors 2 - 1 = 1 and failed 7 - 7 =
  // 0. Waiting and pace describe the present state, so they are taken as they are now.
  const OutputStats s = SinceConnecting(now, atOpen);
  EXPECT_EQ(s.waiting, 5u);
  EXPECT_EQ(s.sent, 10u);
  EXPECT_EQ(s.failed, 0u);
  EXPECT_EQ(s.completed, 9u);
  EXPECT_EQ(s.loadErrors, 0u);
  EXPECT_EQ(s.formatErrors, 1u);
  EXPECT_EQ(s.answerTimeouts, 0u);
  EXPECT_EQ(s.pace, OutputPace::Answers);
  // A port that counts each opening afresh is below its last start: its own count holds.
  OutputStats afresh;
  // Here 4 - 400 would wrap around in an unsigned count, so a value below the one at opening is
  // not subtracted from.
  afresh.sent = 4;
  EXPECT_EQ(SinceConnecting(afresh, atOpen).sent, 4u);
}

// A failed message ends "nothing sent yet" just as a sent one does. Changes that are only waiting
// or replaced do not, and the replaced count is then left out too, as in the last case.
TEST(Connection, ThePaceLineSaysNothingSentUntilTheFirstMessageThenThePace) {
  struct Case {
    uint64_t sent, failed;
    size_t waiting;
    OutputPace pace;
    const char* text;
    uint64_t replaced = 0;
  };
  const Case cases[] = {
      {0, 0, 0, OutputPace::Cable, "Output: nothing sent yet"},
      {0, 0, 12, OutputPace::Cable, "Output: nothing sent yet"},
      {1, 0, 0, OutputPace::Cable, "Output: at cable pace: the instrument does not answer"},
      {0, 3, 0, OutputPace::Cable, "Output: at cable pace: the instrument does not answer"},
      {5, 0, 0, OutputPace::Answers, "Output: waiting for the instrument's answers"},
      {5, 0, 0, OutputPace::Answers,
       "Output: waiting for the instrument's answers; 1 parameter change was replaced by a newer value of the same row", 1},
      {9, 0, 2, OutputPace::Cable,
       "Output: at cable pace: the instrument does not answer; 40 parameter changes were replaced by a newer value of the "
       "same row",
       40},
      {0, 0, 0, OutputPace::Cable, "Output: nothing sent yet", 3},
  };
  for (const Case& c : cases) {
    OutputStats s;
    s.sent = c.sent;
    s.failed = c.failed;
    s.waiting = c.waiting;
    s.pace = c.pace;
    s.replaced = c.replaced;
    EXPECT_EQ(PaceText(s), c.text) << c.sent << " " << c.failed << " " << c.waiting;
  }
}

TEST(Connection, TextsCountTheChangesThatDidNotLeave) {
  EXPECT_EQ(NotSentText(1), "1 parameter change was not sent.");
  EXPECT_EQ(NotSentText(51), "51 parameter changes were not sent.");
  // The reason comes first, followed by the same sentence that NotSentText gives for the count.
  EXPECT_EQ(FailureText({"The device is gone.", 3, true}), "The device is gone. 3 parameter changes were not sent.");
  EXPECT_EQ(StillSendingQuestion(1), "1 parameter change is still being sent. Close anyway?");
  EXPECT_EQ(StillSendingQuestion(40), "40 parameter changes are still being sent. Close anyway?");
}

}  // namespace
}  // namespace vexmora
