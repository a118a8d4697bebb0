/*
 * Hands one message at a time from the checking thread to the page's thread and carries the reply
 * back. Send and Dump both go through Exchange, which stores the message, posts and sleeps;
 * TakeOutgoing starts the timed wait, and Heard or Close wakes the sleeper. One mutex guards the
 * shared state, and one condition variable signals its changes.
 */
#include "CheckMailbox.h"

#include "SysExBytes.h"

namespace vexmora {

CheckMailbox::CheckMailbox(int channel, std::function<void()> posted) : channel_(channel), posted_(std::move(posted)) {}

void CheckMailbox::Exchange(std::vector<uint8_t> message, Waiting what, std::chrono::milliseconds wait,
                            std::unique_lock<std::mutex>& lock) {
  if (closed_) return;
  outgoing_ = std::move(message);
  taken_ = false;
  waiting_ = what;
  answer_ = InstrumentAnswer::None;
  dump_.reset();
  // The mutex is released around the callback, for a callback that calls TakeOutgoing at once
  // would otherwise block on it.
  lock.unlock();
  posted_();
  lock.lock();
  // The wait counts from the moment the page took the message, not from the post: a busy
  // page thread must not make a slow answer look like none.
  changed_.wait(lock, [&] { return closed_ || taken_; });
  changed_.wait_for(lock, wait, [&] { return closed_ || waiting_ == Waiting::Nothing; });
  outgoing_.reset();
  waiting_ = Waiting::Nothing;
}

InstrumentAnswer CheckMailbox::Send(const std::vector<uint8_t>& message, std::chrono::milliseconds wait) {
  std::unique_lock<std::mutex> lock(mutex_);
  Exchange(message, Waiting::Answer, wait, lock);
  return answer_;
}

std::optional<ProgramRecord> CheckMailbox::Dump() {
  std::unique_lock<std::mutex> lock(mutex_);
  Exchange(BuildProgramDumpRequest(channel_), Waiting::Dump, kDumpWait, lock);
  return dump_;
}

std::optional<std::vector<uint8_t>> CheckMailbox::TakeOutgoing() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The message stays in outgoing_ until the exchange ends, so taken_ is what keeps it from being
  // handed out twice.
  if (closed_ || !outgoing_ || taken_) return std::nullopt;
  taken_ = true;
  changed_.notify_all();
  return outgoing_;
}

void CheckMailbox::Heard(const uint8_t* bytes, size_t length) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!taken_) return;  // what came before the message left answers something else
  if (waiting_ == Waiting::Answer) {
    answer_ = ClassifyAnswer(bytes, length, channel_);
    // A message that classifies as None leaves the wait running, so unrelated traffic does not use
    // up the answer.
    if (answer_ != InstrumentAnswer::None) waiting_ = Waiting::Nothing;
  } else if (waiting_ == Waiting::Dump && IsProgramDumpHeader(bytes, length, channel_)) {
    dump_ = ParseProgramDump(bytes, length, channel_);
    waiting_ = Waiting::Nothing;
  }
  changed_.notify_all();
}

void CheckMailbox::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  closed_ = true;
  changed_.notify_all();
}

}  // namespace vexmora
