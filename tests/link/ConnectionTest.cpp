// Opening and closing a device's two ports, on recording ports, and the texts about changes
// that did not leave.
#include <gtest/gtest.h>

#include "Connection.h"
#include "FakeMidiPorts.h"

namespace vexmora {
namespace {

struct Ports {
  test::FakeMidiInput in;
  test::FakeMidiOutput out;
  Ports() {
    in.devices = {"A:out", "B:out"};
    out.devices = {"A:in", "B:in"};
  }
};

const DeviceEntry kB{"B", "B:out", "B:in"};

TEST(Connection, OpensBothPortsOnTheDeviceAndClosesThemOutputFirst) {
  Ports p;
  EXPECT_EQ(OpenPorts(p.in, p.out, kB), std::nullopt);
  EXPECT_TRUE(p.in.IsOpen() && p.out.IsOpen());
  EXPECT_EQ(p.in.Device(), "B:out");
  EXPECT_EQ(p.out.Device(), "B:in");
  p.out.waiting = 7;
  EXPECT_EQ(ClosePorts(p.in, p.out), 7u);
  EXPECT_FALSE(p.in.IsOpen() || p.out.IsOpen());
  EXPECT_EQ(ClosePorts(p.in, p.out), 0u);  // closing closed ports does nothing
}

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
  p.out.devices = {"A:in"};
  EXPECT_EQ(OpenPorts(p.in, p.out, kB), std::string("The MIDI output device \"B:in\" is not available."));
  EXPECT_FALSE(p.in.IsOpen() || p.out.IsOpen());
}

TEST(Connection, ADeviceWithoutAnInputOpensItsOutputAlone) {
  Ports p;
  EXPECT_EQ(OpenPorts(p.in, p.out, {"Synth", "", "B:in"}), std::nullopt);
  EXPECT_TRUE(p.out.IsOpen());
  EXPECT_FALSE(p.in.IsOpen());
  ClosePorts(p.in, p.out);
  EXPECT_EQ(OpenPorts(p.in, p.out, {"Nothing", "B:out", ""}).value_or(""), "There is no MIDI output device to open.");
}

TEST(Connection, TextsCountTheChangesThatDidNotLeave) {
  EXPECT_EQ(NotSentText(1), "1 parameter change was not sent.");
  EXPECT_EQ(NotSentText(51), "51 parameter changes were not sent.");
  EXPECT_EQ(FailureText({"The device is gone.", 3, true}), "The device is gone. 3 parameter changes were not sent.");
  EXPECT_EQ(StillSendingQuestion(1), "1 parameter change is still being sent. Close anyway?");
  EXPECT_EQ(StillSendingQuestion(40), "40 parameter changes are still being sent. Close anyway?");
}

}  // namespace
}  // namespace vexmora
