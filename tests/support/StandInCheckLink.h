#pragma once
// The address check's link over an in-process stand-in: each message goes straight to
// StandIn::Receive and its answer comes back at once.

#include <cstddef>
#include <optional>
#include <vector>

#include "AddressCheck.h"
#include "StandIn.h"
#include "SysExBytes.h"

namespace vexmora::test {

class StandInCheckLink : public CheckLink {
 public:
  explicit StandInCheckLink(StandIn& standIn, int channel = kFirstChannel) : standIn_(standIn), channel_(channel) {}

  // The time limit goes unused: the replies are complete when Receive returns, so None comes back
  // without a wait.
  InstrumentAnswer Send(const std::vector<uint8_t>& message, std::chrono::milliseconds) override {
    for (const Outgoing& out : standIn_.Receive(message.data(), message.size()).send) {
      const InstrumentAnswer answer = ClassifyAnswer(out.bytes.data(), out.bytes.size(), channel_);
      if (answer != InstrumentAnswer::None) return answer;
    }
    return InstrumentAnswer::None;
  }

  std::optional<ProgramRecord> Dump() override {
    // Counted before the request goes out, so a dump that yields no record counts too.
    ++dumps;
    const std::vector<uint8_t> request = BuildProgramDumpRequest(channel_);
    for (const Outgoing& out : standIn_.Receive(request.data(), request.size()).send)
      if (std::optional<ProgramRecord> record = ParseProgramDump(out.bytes.data(), out.bytes.size(), channel_))
        return record;
    return std::nullopt;
  }

  size_t dumps = 0;

 private:
  StandIn& standIn_;
  int channel_;
};

}  // namespace vexmora::test
