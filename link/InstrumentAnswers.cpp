#include "InstrumentAnswers.h"

namespace vexmora {

void InstrumentAnswers::Hear(const uint8_t* bytes, size_t length, int channel) {
  if (!IsProgramDumpHeader(bytes, length, channel)) return Record(ClassifyAnswer(bytes, length, channel));
  {
    std::lock_guard lock(mutex_);
    ++replies_;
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
  }
  changed_.notify_all();
}

uint64_t InstrumentAnswers::Total() const {
  std::lock_guard lock(mutex_);
  return completed_ + loadErrors_ + formatErrors_;
}

bool InstrumentAnswers::WaitForTotal(uint64_t total, std::chrono::steady_clock::time_point deadline,
                                     const std::atomic<bool>& cancel) const {
  std::unique_lock lock(mutex_);
  auto arrived = [&] { return completed_ + loadErrors_ + formatErrors_ >= total; };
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

uint64_t InstrumentAnswers::Replies() const {
  std::lock_guard lock(mutex_);
  return replies_;
}

}  // namespace vexmora
