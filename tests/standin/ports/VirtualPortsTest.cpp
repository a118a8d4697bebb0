// Where the stand-in can offer its ports, and what it says where it cannot.
#include <gtest/gtest.h>

#include "VirtualPorts.h"

namespace vexmora {
namespace {

TEST(VirtualPorts, OnlySystemsWithVirtualPortsTakeTheStandIn) {
  const struct {
    RtMidi::Api api;
    const char* refusedAs;  // the system's name in the refusal; nullptr: the ports open
  } cases[] = {
      {RtMidi::LINUX_ALSA, nullptr},
      {RtMidi::UNIX_JACK, nullptr},
      {RtMidi::MACOSX_CORE, nullptr},
      {RtMidi::WINDOWS_MM, "Windows MultiMedia"},
      {RtMidi::RTMIDI_DUMMY, "no MIDI system"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(RtMidi::getApiName(c.api));
    const std::optional<std::string> refusal = VirtualPortsRefusal(c.api);
    if (!c.refusedAs) {
      EXPECT_FALSE(refusal) << *refusal;
      continue;
    }
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal, std::string("The stand-in needs virtual MIDI ports for other programs to connect to, and ") +
                            c.refusedAs +
                            " cannot open them: run it where a JACK server runs, or on Linux (ALSA) or macOS "
                            "(CoreMIDI).");
  }
}

}  // namespace
}  // namespace vexmora
