/*
 * Pairs the instrument's answers with the messages awaiting one, oldest first, and counts the
 * answers by kind. Expect queues a message with its deadline and Withdraw removes the newest; Hear
 * and Record count what arrives, match it and wake those in WaitForTotal. Refusals, and
 * completions that lift one, are kept with their message until TakeRefusals. One mutex guards the
 * counters and the lists; Match and Note do not lock it themselves, so their caller must hold it.
 */
#include "InstrumentAnswers.h"

namespace vexmora {

namespace {

// The address of a parameter change on whatever channel it was sent.
std::optional<std::pair<uint32_t, uint32_t>> AddressOf(const std::vector<uint8_t>& message) {
  if (message.size() < 3) return std::nullopt;
  const std::optional<int> channel = ChannelOfFormatByte(message[2]);
  if (!channel) return std::nullopt;
  const std::optional<ReceivedParamChange> change = ParseParamChange(message.data(), message.size(), *channel);
  if (!change) return std::nullopt;
  return std::pair{change->a, change->b};
}

// Expect stores this with the message, so that Match can tell which requests a program dump may
// answer.
std::optional<int> DumpRequestChannel(const std::vector<uint8_t>& message) {
  if (message.size() < 3) return std::nullopt;
  const std::optional<int> channel = ChannelOfFormatByte(message[2]);
  if (channel && IsProgramDumpRequest(message.data(), message.size(), *channel)) return channel;
  return std::nullopt;
}

}  // namespace

void InstrumentAnswers::Hear(const uint8_t* bytes, size_t length, int channel) {
  const InstrumentAnswer answer = ClassifyAnswer(bytes, length, channel);
  // Record locks the mutex itself, so it must be called before this method takes it.
  if (answer != InstrumentAnswer::None) return Record(answer);
  if (!IsProgramDumpHeader(bytes, length, channel)) return;
  {
    std::lock_guard lock(mutex_);
    // A dump the instrument sends by itself (a program chosen on it) answers nothing.
    if (!Match(InstrumentAnswer::None, channel, Clock::now())) return;
    ++dumps_;
  }
  changed_.notify_all();
}

void InstrumentAnswers::Record(InstrumentAnswer answer) {
  {
    std::lock_guard lock(mutex_);
    switch (answer) {
      case InstrumentAnswer::Completed:
        ++completed_;
        break;
      case InstrumentAnswer::LoadError:
        ++loadErrors_;
        break;
      case InstrumentAnswer::FormatError:
        ++formatErrors_;
        break;
      case InstrumentAnswer::None:
        return;
    }
    // The answer is counted even when no message awaits it, so the total tells the answers heard,
    // not the messages answered.
    Match(answer, std::nullopt, Clock::now());
  }
  changed_.notify_all();
}

bool InstrumentAnswers::Match(InstrumentAnswer answer, std::optional<int> dumpOn, Clock::time_point at) {
  // Messages whose time ran out had no answer: this one is not theirs.
  while (!awaited_.empty() && awaited_.front().deadline < at) awaited_.pop_front();
  if (awaited_.empty()) return false;
  // A dump on channel 2 leaves a waiting request for channel 1, or a message that is no request,
  // at the front. Answers of the other kinds pass no channel and take whatever is in front.
  if (dumpOn && awaited_.front().dumpOn != dumpOn) return false;
  Awaited answered = std::move(awaited_.front());
  awaited_.pop_front();
  if (!dumpOn) Note(answer, std::move(answered.message));
  return true;
}

// Refusing the same address twice keeps two refusals; the first completion there is kept too and
// clears the address, and a second completion leaves no trace.
void InstrumentAnswers::Note(InstrumentAnswer answer, std::vector<uint8_t> message) {
  const auto address = AddressOf(message);
  if (answer == InstrumentAnswer::Completed) {
    if (!address || refused_.erase(*address) == 0) return;
  } else if (address) {
    refused_.insert(*address);
  }
  // The oldest goes when the list is full, so it stays bounded even if nobody takes the refusals.
  if (refusals_.size() == kRefusalsKept) refusals_.pop_front();
  refusals_.push_back({answer, std::move(message)});
}

void InstrumentAnswers::Expect(const std::vector<uint8_t>& message, Clock::time_point deadline) {
  std::lock_guard lock(mutex_);
  // At cable pace nothing waits for the answers: those that did not come in time are let go here.
  const Clock::time_point now = Clock::now();
  while (!awaited_.empty() && awaited_.front().deadline < now) awaited_.pop_front();
  awaited_.push_back({message, deadline, DumpRequestChannel(message)});
}

void InstrumentAnswers::Withdraw() {
  std::lock_guard lock(mutex_);
  if (!awaited_.empty()) awaited_.pop_back();
}

// Forgets the waiting messages and the refusals but leaves the counters, so a total read earlier
// can still be compared with a later one.
void InstrumentAnswers::Restart() {
  std::lock_guard lock(mutex_);
  awaited_.clear();
  refusals_.clear();
  refused_.clear();
}

uint64_t InstrumentAnswers::Total() const {
  std::lock_guard lock(mutex_);
  return completed_ + loadErrors_ + formatErrors_ + dumps_;
}

bool InstrumentAnswers::WaitForTotal(uint64_t total, Clock::time_point deadline,
                                     const std::atomic<bool>& cancel) const {
  std::unique_lock lock(mutex_);
  auto arrived = [&] { return completed_ + loadErrors_ + formatErrors_ + dumps_ >= total; };
  // Ends at the total, the deadline or a cancel. The result tells only whether the total was
  // reached, so a cancelled wait can still return true.
  changed_.wait_until(lock, deadline, [&] { return arrived() || cancel.load(); });
  return arrived();
}

void InstrumentAnswers::Wake() const {
  // Taken so that a waiter is either before its check of `cancel` or already waiting.
  { std::lock_guard lock(mutex_); }
  changed_.notify_all();
}

uint64_t InstrumentAnswers::Completed() const {
  std::lock_guard lock(mutex_);
  return completed_;
}

uint64_t InstrumentAnswers::LoadErrors() const {
  std::lock_guard lock(mutex_);
  return loadErrors_;
}

uint64_t InstrumentAnswers::FormatErrors() const {
  std::lock_guard lock(mutex_);
  return formatErrors_;
}

uint64_t InstrumentAnswers::Dumps() const {
  std::lock_guard lock(mutex_);
  return dumps_;
}

std::vector<Refusal> InstrumentAnswers::TakeRefusals() {
  std::lock_guard lock(mutex_);
  std::vector<Refusal> taken(std::make_move_iterator(refusals_.begin()), std::make_move_iterator(refusals_.end()));
  // Moving the refusals out leaves emptied elements behind, which would otherwise be handed out
  // again next time.
  refusals_.clear();
  return taken;
}

}  // namespace vexmora
