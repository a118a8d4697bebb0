#pragma once
// The output's own queue and sender thread. Sending returns at once; the thread hands the
// messages to the wire in order, never faster than a MIDI cable carries them, and, once the
// instrument has answered a message, waits for the answer to each before the next.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "InstrumentAnswers.h"

namespace vexmora {

struct Pacing {
  // A MIDI 1.0 cable: 31 250 bit/s, 10 bits a byte.
  std::chrono::microseconds perByte{320};
  // How long a message waits for the answer to the one before it.
  std::chrono::milliseconds answerWait{100};
};

class PacedSender {
 public:
  // Hands one message to the system; called on the sender thread, may throw.
  using Wire = std::function<void(const std::vector<uint8_t>&)>;

  PacedSender(Wire wire, const InstrumentAnswers& answers, Pacing pacing = {});
  ~PacedSender();
  PacedSender(const PacedSender&) = delete;
  PacedSender& operator=(const PacedSender&) = delete;

  void Enqueue(const uint8_t* bytes, size_t length);
  // Messages not yet handed to the wire, the one being sent included.
  size_t Waiting() const;
  // Waits until everything queued has left, at most `limit`; drops what is left then and
  // returns how many messages that was.
  size_t Drain(std::chrono::milliseconds limit);
  uint64_t Sent() const;
  uint64_t Failed() const;

 private:
  void Run();

  Wire wire_;
  const InstrumentAnswers& answers_;
  const Pacing pacing_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::vector<uint8_t>> queue_;
  bool stopping_ = false;
  uint64_t sent_ = 0;
  uint64_t failed_ = 0;
  std::thread thread_;
};

}  // namespace vexmora
