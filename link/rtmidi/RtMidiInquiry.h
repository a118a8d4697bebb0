#pragma once
// The device inquiry over RtMidi: each entry it is given is asked on its ports, by name, on a
// thread of its own, so a silent device costs no more than the reply wait. The
// RtMidi objects are kept from one run to the next, and made ahead while the window is being
// built: opening a JACK client takes some 40 ms (the server opens one at a time), opening a
// port on one that is there a JACK cycle or two.

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BackgroundRuns.h"
#include "DeviceInquiry.h"
#include "RtMidiApis.h"

namespace vexmora {

class RtMidiInquiry : public DeviceInquiry {
 public:
  // How long a device has to answer once the inquiry has left: its reply takes 5 ms on a MIDI
  // cable, and the whole inquiry, opening the ports included, must end within 300 ms.
  static constexpr std::chrono::milliseconds kReplyWait{120};

  RtMidiInquiry(std::string clientName, RtMidiJack jack, std::chrono::milliseconds replyWait = kReplyWait);
  // Starts making the objects for the devices there are now, in the background.
  // Cancels and waits for the runs.
  ~RtMidiInquiry() override;
  RtMidiInquiry(const RtMidiInquiry&) = delete;
  RtMidiInquiry& operator=(const RtMidiInquiry&) = delete;

  void Start(std::vector<DeviceEntry> entries, Done done) override;
  void Cancel() override;

  // The RtMidi objects of the runs, by system.
  struct Pool;

 private:
  void Run(uint64_t generation, const std::vector<DeviceEntry>& entries, const Done& done);

  const std::string clientName_;
  const std::chrono::milliseconds replyWait_;
  std::shared_ptr<Pool> pool_;
  std::mutex warmUpMutex_;  // not mutex_: the window's thread must not wait for the warm-up
  std::thread warmUp_;      // joined by the first run
  std::mutex mutex_;        // held while `done` runs, so that Cancel waits for it
  uint64_t generation_ = 0;
  BackgroundRuns runs_;  // on the window's thread only
};

}  // namespace vexmora
