#include "PacedSender.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "MidiErrors.h"
#include "OutputQueue.h"

namespace vexmora {

using Clock = std::chrono::steady_clock;

namespace {

// Sleeping alone wakes a tenth of a millisecond late or more, which would slow a batch by a
// few percent; the last stretch before a message's slot is spent yielding instead.
constexpr auto kSpin = std::chrono::microseconds(300);
// How long destroying a sender waits for the message on the wire.
constexpr auto kDestroyLimit = std::chrono::milliseconds(500);

}  // namespace

struct PacedSender::Shared {
  Shared(Wire w, InstrumentAnswers& a, Pacing p)
      : wire(std::move(w)), answers(a), pacing(p), answersSeen(a.Total()) {}

  const Wire wire;
  InstrumentAnswers& answers;
  const Pacing pacing;
  // The answers the thread has looked at: one that came after them turns the cable's pace
  // into the answers' at the next message, and is shown as that already.
  std::atomic<uint64_t> answersSeen;

  mutable std::mutex mutex;
  std::condition_variable wake;          // a message was queued, or the sender stops
  mutable std::condition_variable idle;  // the queue ran empty
  std::condition_variable done;          // the thread has ended
  // The message next in turn stays at the front, where a newer value can still replace it,
  // until the thread hands it to the wire.
  OutputQueue queue;
  bool onWire = false;  // the thread has handed a message to the wire that has not returned
  std::atomic<bool> stopping{false};
  bool finished = false;
  uint64_t sent = 0;
  uint64_t failed = 0;
  uint64_t replaced = 0;
  uint64_t timeouts = 0;
  std::atomic<OutputPace> pace{OutputPace::Cable};
  std::optional<SendFailure> failure;

  bool Idle() const { return queue.Empty() && !onWire; }
};

PacedSender::PacedSender(Wire wire, InstrumentAnswers& answers, Pacing pacing)
    : shared_(std::make_shared<Shared>(std::move(wire), answers, pacing)) {
  answers.Restart();
  thread_ = std::thread([s = shared_] { Run(s); });
}

PacedSender::~PacedSender() { Stop(kDestroyLimit); }

void PacedSender::Enqueue(const uint8_t* bytes, size_t length) {
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->stopping) return;
    if (shared_->queue.Push(bytes, length)) {
      ++shared_->replaced;
      return;  // the thread already has a message to wake for
    }
  }
  shared_->wake.notify_one();
}

size_t PacedSender::Waiting() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->queue.Size() + (shared_->onWire ? 1 : 0);
}

bool PacedSender::WaitUntilIdle(std::chrono::milliseconds limit) const {
  std::unique_lock lock(shared_->mutex);
  return shared_->idle.wait_for(lock, limit, [this] { return shared_->Idle(); });
}

size_t PacedSender::Stop(std::chrono::milliseconds limit) {
  Shared& s = *shared_;
  std::unique_lock lock(s.mutex);
  if (!thread_.joinable()) return 0;
  const size_t dropped = s.queue.Clear();
  s.stopping = true;
  lock.unlock();
  s.wake.notify_all();
  s.answers.Wake();
  lock.lock();
  const bool ended = s.done.wait_for(lock, limit, [&s] { return s.finished; });
  lock.unlock();
  // A wire that never returns keeps its thread, and the shared state with it.
  ended ? thread_.join() : thread_.detach();
  return dropped;
}

size_t PacedSender::DropQueued() {
  std::lock_guard lock(shared_->mutex);
  return shared_->queue.Clear();
}

uint64_t PacedSender::Sent() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->sent;
}

uint64_t PacedSender::Replaced() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->replaced;
}

uint64_t PacedSender::Failed() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->failed;
}

OutputPace PacedSender::Pace() const {
  const Shared& s = *shared_;
  if (s.pace == OutputPace::Answers) return OutputPace::Answers;
  return s.answers.Total() > s.answersSeen ? OutputPace::Answers : OutputPace::Cable;
}

uint64_t PacedSender::AnswerTimeouts() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->timeouts;
}

std::optional<SendFailure> PacedSender::TakeFailure() {
  std::lock_guard lock(shared_->mutex);
  return std::exchange(shared_->failure, std::nullopt);
}

std::vector<Refusal> PacedSender::TakeRefusals() { return shared_->answers.TakeRefusals(); }

void PacedSender::Run(const std::shared_ptr<Shared>& shared) {
  Shared& s = *shared;
  Clock::time_point nextSlot = Clock::now();
  Clock::time_point lastSend = nextSlot;
  // The answers looked at so far, and how many of the messages sent are still unanswered.
  // Answers carry no number, so they are counted against the messages in order.
  uint64_t seen = s.answersSeen;
  uint64_t owed = 0;
  int missedInARow = 0;
  auto look = [&] {
    const uint64_t total = s.answers.Total();
    const uint64_t fresh = total - seen;
    seen = total;
    s.answersSeen = total;
    owed = owed > fresh ? owed - fresh : 0;
    return fresh;
  };

  std::unique_lock lock(s.mutex);
  for (;;) {
    s.wake.wait(lock, [&s] { return s.stopping || !s.queue.Empty(); });
    if (s.stopping) break;

    s.wake.wait_until(lock, nextSlot - kSpin, [&s] { return s.stopping.load(); });
    if (s.stopping) break;
    lock.unlock();
    while (Clock::now() < nextSlot) std::this_thread::yield();

    if (look() > 0 && s.pace == OutputPace::Cable) {
      s.pace = OutputPace::Answers;
      missedInARow = 0;
    }
    bool timedOut = false;
    if (s.pace == OutputPace::Answers && owed > 0) {
      // Every message sent so far is answered before the next leaves: one in flight.
      const bool answered = s.answers.WaitForTotal(seen + owed, lastSend + s.pacing.answerWait, s.stopping);
      look();
      if (!answered && !s.stopping) {
        // An answer that does not come must not hold every later message.
        owed = 0;
        timedOut = true;
        if (++missedInARow >= s.pacing.silentAfter) s.pace = OutputPace::Cable;
      } else {
        missedInARow = 0;
      }
    }

    lock.lock();
    if (timedOut) ++s.timeouts;
    if (s.stopping) break;
    // Only a stop empties the queue while this thread waits: the front is still there.
    std::vector<uint8_t> message = s.queue.Pop();
    s.onWire = true;
    lock.unlock();

    std::optional<SendFailure> failure;
    lastSend = Clock::now();
    // Only System Exclusive is answered: a note leaves without anything awaiting its answer.
    const bool answerable = !message.empty() && message.front() == 0xF0;
    // Expected before it leaves: the answer may come before the wire returns.
    if (answerable) s.answers.Expect(message, lastSend + s.pacing.answerWait);
    try {
      s.wire(message);
    } catch (const DeviceGoneError& e) {
      failure = SendFailure{e.what(), 1, true};
    } catch (const std::exception& e) {
      failure = SendFailure{e.what(), 1, false};
    } catch (...) {
      failure = SendFailure{"The MIDI output failed.", 1, false};
    }
    // The next slot counts from the wire's return, not from before the call: the message left
    // at some moment in between, and a thread held up there must not make the next one follow
    // it closer than the cable does. A message that did not go out takes no time on the cable:
    // after a failure, what follows fails at once instead of one cable slot after the other.
    if (!failure) nextSlot = Clock::now() + s.pacing.perByte * static_cast<int64_t>(message.size());
    if (failure && answerable) s.answers.Withdraw();

    lock.lock();
    s.onWire = false;
    if (!failure) {
      ++s.sent;
      if (answerable) ++owed;
    } else {
      // The run ends here: what is queued behind the failed message is dropped.
      failure->notSent += s.queue.Clear();
      s.failed += failure->notSent;
      if (s.failure) {
        s.failure->notSent += failure->notSent;
        s.failure->deviceGone = s.failure->deviceGone || failure->deviceGone;
      } else {
        s.failure = std::move(failure);
      }
    }
    if (s.Idle()) s.idle.notify_all();
  }
  s.finished = true;
  s.idle.notify_all();
  s.done.notify_all();
}

}  // namespace vexmora
