#pragma once
// Wakes a thread that waits for a MIDI system. Posting must be safe in JACK's process
// callback, which may neither lock nor allocate: there it is a POSIX semaphore; elsewhere the
// posts come from ordinary threads and a condition variable does.

#include <chrono>
#include <optional>

#if defined(__linux__)
#include <semaphore.h>

#include <ctime>
#else
#include <condition_variable>
#include <mutex>
#endif

namespace vexmora {

class Wake {
 public:
  using Clock = std::chrono::steady_clock;

#if defined(__linux__)
  Wake() { sem_init(&sem_, 0, 0); }
  ~Wake() { sem_destroy(&sem_); }
  void Post() { sem_post(&sem_); }
  // Returns when posted or at `until`; every post since the last wait counts as one.
  void Wait(std::optional<Clock::time_point> until) {
    if (!until) {
      while (sem_wait(&sem_) != 0) {
      }
    } else {
      const auto since = until->time_since_epoch();
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
      const timespec at{static_cast<time_t>(seconds.count()),
                        static_cast<long>(std::chrono::nanoseconds(since - seconds).count())};
      // steady_clock is CLOCK_MONOTONIC here.
      if (sem_clockwait(&sem_, CLOCK_MONOTONIC, &at) != 0) return;
    }
    while (sem_trywait(&sem_) == 0) {
    }
  }

 private:
  sem_t sem_;
#else
  void Post() {
    {
      std::lock_guard lock(mutex_);
      posted_ = true;
    }
    cv_.notify_one();
  }
  void Wait(std::optional<Clock::time_point> until) {
    std::unique_lock lock(mutex_);
    if (until)
      cv_.wait_until(lock, *until, [this] { return posted_; });
    else
      cv_.wait(lock, [this] { return posted_; });
    posted_ = false;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool posted_ = false;
#endif
};

}  // namespace vexmora
