#pragma once
// The device inquiry over RtMidi: each entry of the device list (input i with output i) is
// asked on a thread of its own through fresh ports of the program's client, so a silent device
// costs no more than the reply wait, and the ports close in the background.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DeviceInquiry.h"

namespace vexmora {

class RtMidiInquiry : public DeviceInquiry {
 public:
  // How long a device has to answer once the inquiry has left: the instrument answers within
  // a few milliseconds, a reply over a cable takes 5 ms.
  static constexpr std::chrono::milliseconds kReplyWait{150};

  explicit RtMidiInquiry(std::string clientName, std::chrono::milliseconds replyWait = kReplyWait);
  // Cancels and waits for the runs.
  ~RtMidiInquiry() override;
  RtMidiInquiry(const RtMidiInquiry&) = delete;
  RtMidiInquiry& operator=(const RtMidiInquiry&) = delete;

  void Start(const std::string& skip, Done done) override;
  void Cancel() override;

 private:
  void Run(uint64_t generation, const std::string& skip, const Done& done);

  const std::string clientName_;
  const std::chrono::milliseconds replyWait_;
  std::mutex mutex_;  // held while `done` runs, so that Cancel waits for it
  uint64_t generation_ = 0;
  std::vector<std::thread> runs_;
};

}  // namespace vexmora
