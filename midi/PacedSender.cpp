#include "PacedSender.h"

namespace vexmora {

using Clock = std::chrono::steady_clock;

PacedSender::PacedSender(Wire wire, const InstrumentAnswers& answers, Pacing pacing)
    : wire_(std::move(wire)), answers_(answers), pacing_(pacing), thread_([this] { Run(); }) {}

PacedSender::~PacedSender() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void PacedSender::Enqueue(const uint8_t* bytes, size_t length) {
  {
    std::lock_guard lock(mutex_);
    queue_.emplace_back(bytes, bytes + length);
  }
  wake_.notify_one();
}

size_t PacedSender::Waiting() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

size_t PacedSender::Drain(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  idle_.wait_for(lock, limit, [this] { return queue_.empty(); });
  // The message being sent now stays at the front until the wire returns.
  size_t dropped = queue_.size() > 1 ? queue_.size() - 1 : 0;
  if (dropped > 0) queue_.erase(queue_.begin() + 1, queue_.end());
  idle_.wait(lock, [this] { return queue_.empty(); });
  return dropped;
}

uint64_t PacedSender::Sent() const {
  std::lock_guard lock(mutex_);
  return sent_;
}

uint64_t PacedSender::Failed() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

namespace {

// Sleeping alone wakes a tenth of a millisecond late or more, which would slow a batch by a
// few percent; the last stretch is spent yielding instead.
void WaitUntil(Clock::time_point when) {
  constexpr auto kSpin = std::chrono::microseconds(300);
  if (Clock::now() < when - kSpin) std::this_thread::sleep_until(when - kSpin);
  while (Clock::now() < when) std::this_thread::yield();
}

}  // namespace

void PacedSender::Run() {
  Clock::time_point nextSlot = Clock::now();
  Clock::time_point lastSend = nextSlot;
  uint64_t answersAtLastSend = 0;
  bool sentOne = false;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    std::vector<uint8_t> message = queue_.front();
    lock.unlock();

    WaitUntil(nextSlot);
    // An instrument that answers gets the time to answer the previous message.
    if (sentOne && answers_.EverAnswered()) answers_.WaitBeyond(answersAtLastSend, lastSend + pacing_.answerWait);
    answersAtLastSend = answers_.Total();
    bool ok = true;
    lastSend = Clock::now();
    try {
      wire_(message);
    } catch (...) {
      ok = false;
    }
    nextSlot = lastSend + pacing_.perByte * static_cast<int64_t>(message.size());
    sentOne = true;

    lock.lock();
    ok ? ++sent_ : ++failed_;
    if (!queue_.empty()) queue_.pop_front();
    if (queue_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}

}  // namespace vexmora
