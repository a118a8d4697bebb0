#pragma once
// The device inquiry on the program's one JACK client: each entry asked gets a pair of ports of
// the client's own for the moment of the question, by the names of the entry's ports, so that
// no client is opened and nothing is looked up by a place in a list.

#include <chrono>
#include <cstdint>
#include <mutex>

#include "BackgroundRuns.h"
#include "DeviceInquiry.h"
#include "JackSession.h"

namespace vexmora {

class JackInquiry : public DeviceInquiry {
 public:
  // How long a device has to answer once the inquiry has left: its reply takes 5 ms on a MIDI
  // cable.
  static constexpr std::chrono::milliseconds kReplyWait{120};

  explicit JackInquiry(JackSession& session, std::chrono::milliseconds replyWait = kReplyWait);
  // Cancels and waits for the runs.
  ~JackInquiry() override;
  JackInquiry(const JackInquiry&) = delete;
  JackInquiry& operator=(const JackInquiry&) = delete;

  void Start(std::vector<DeviceEntry> entries, Done done) override;
  void Cancel() override;
  // Whether every run has ended, its ports closed too (they close after the answer is out).
  bool Idle() const { return runs_.Running() == 0; }

 private:
  void Run(uint64_t generation, const std::vector<DeviceEntry>& entries, const Done& done);

  JackSession& session_;
  const std::chrono::milliseconds replyWait_;
  std::mutex mutex_;  // held while `done` runs, so that Cancel waits for it
  uint64_t generation_ = 0;
  BackgroundRuns runs_;  // on the window's thread only
};

}  // namespace vexmora
