#pragma once
// The output's own queue and sender thread. Sending returns at once; the thread hands the
// messages to the wire in order, never faster than a MIDI cable carries them. An instrument
// that answers gets each message only after it has answered the one before; one that stops
// answering is noticed, and the messages go on at the cable's pace until it answers again.
// A newer value for a parameter still waiting replaces the waiting one (OutputQueue).
// A dump request is answered by the dump, which the sender awaits as it awaits any answer.
// The first failure of the wire ends the run: what is still queued is dropped, not sent later.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "InstrumentAnswers.h"
#include "MidiPorts.h"

namespace vexmora {

struct Pacing {
  // A MIDI 1.0 cable: 31 250 bit/s, 10 bits a byte.
  std::chrono::microseconds perByte{320};
  // How long a message waits for the answer to the one before it.
  std::chrono::milliseconds answerWait{100};
  // Waits in a row that end without the answer, after which the instrument counts as silent.
  int silentAfter = 3;
};

class PacedSender {
 public:
  // Hands one message to the system; called on the sender thread. Throws on failure, a
  // DeviceGoneError when the device or the MIDI system has gone away.
  using Wire = std::function<void(const std::vector<uint8_t>&)>;

  // The pace starts at the cable's: answers counted before this sender existed belong to
  // an earlier connection, and so do the messages that awaited them and their refusals.
  // Each message is expected by `answers` as it reaches the wire, a dump request answered by its dump.
  PacedSender(Wire wire, InstrumentAnswers& answers, Pacing pacing = {});
  // Stops, as Stop() does with a short limit.
  ~PacedSender();
  PacedSender(const PacedSender&) = delete;
  PacedSender& operator=(const PacedSender&) = delete;

  // A parameter change whose parameter's earlier change still waits replaces it (OutputQueue).
  void Enqueue(const uint8_t* bytes, size_t length);
  // Messages not yet handed to the wire, the one being sent included.
  size_t Waiting() const;
  // Waits until everything queued has left or failed, at most `limit`; true when it has.
  bool WaitUntilIdle(std::chrono::milliseconds limit) const;
  // Drops every message that has not reached the wire, lets the one on the wire finish
  // (waiting at most `limit` for it) and ends the thread. Returns how many were dropped;
  // later messages are dropped too. A wire that does not return in time is left to itself.
  size_t Stop(std::chrono::milliseconds limit);
  // Drops every message that has not been taken for the wire and goes on; returns how many.
  size_t DropQueued();

  uint64_t Sent() const;
  // Parameter changes that went into a waiting one's place instead of being queued: neither
  // sent nor failed, as their value leaves with the one they replaced.
  uint64_t Replaced() const;
  // Messages that did not reach the instrument because of a failure: the failed ones and
  // the ones dropped after them.
  uint64_t Failed() const;
  // The pace the next message takes: the answers' once the instrument has said anything.
  OutputPace Pace() const;
  // Waits for an answer that ended without it.
  uint64_t AnswerTimeouts() const;
  // The failure waiting to be reported, once; failures that follow before it is taken add
  // to its count.
  std::optional<SendFailure> TakeFailure();
  // The messages the instrument refused since the last call, with their answers.
  std::vector<Refusal> TakeRefusals();

 private:
  struct Shared;
  static void Run(const std::shared_ptr<Shared>& s);

  // Shared with the thread, which keeps it alive should it outlast this object.
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace vexmora
