// The stand-in on a JACK server of the test's own, which stops under it: JACK's shutdown
// callback ends the stand-in, which says why and exits with status 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RunCommand.h"
#include "StandInProcess.h"

namespace vexmora {
namespace {

using namespace std::chrono_literals;

// The fault test's server (see tests/CMakeLists.txt).
bool Server(const char* action) {
  std::filesystem::current_path(VEXMORA_JACK_DIR_PARENT);
  const test::CommandResult result = test::RunCommand(std::string(VEXMORA_JACK_SCRIPT) + " " + action + " " +
                                                      VEXMORA_JACK_FAULT_SERVER + " " + VEXMORA_JACK_DIR);
  return result.status == 0;
}

TEST(StandInServerGone, TheStandInEndsWhenItsServerStops) {
  setenv("JACK_DEFAULT_SERVER", VEXMORA_JACK_FAULT_SERVER, 1);
  setenv("JACK_NO_START_SERVER", "1", 1);
  ASSERT_TRUE(Server("start"));
  test::StandInProcess standIn;
  ASSERT_TRUE(standIn.Ready()) << standIn.ReadyLine() << standIn.Process().Errors();
  ASSERT_TRUE(Server("stop"));
  EXPECT_TRUE(standIn.Process().Wait(10s));
  EXPECT_EQ(standIn.Process().ExitStatus(), 1);
  ASSERT_FALSE(standIn.Process().Lines().empty());
  EXPECT_EQ(standIn.Process().Lines().back(), "-- the MIDI system went away; the stand-in ends");
}

}  // namespace
}  // namespace vexmora
