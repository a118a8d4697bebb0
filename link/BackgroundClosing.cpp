#include "BackgroundClosing.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vexmora {

namespace {

// One thread for the whole run, never joined: a closing stuck in a stalled server must not
// hold the program's end.
class Closer {
 public:
  Closer() {
    std::thread([this] { Run(); }).detach();
  }
  void Add(std::function<void()> closing) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(closing));
    }
    wake_.notify_one();
  }
  bool WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // A closing stuck for `limit` already is not waited for again: each stalled system costs
    // the program's end one limit, however many of its parts wait.
    const auto now = std::chrono::steady_clock::now();
    const auto end = busy_ ? std::max(now, std::min(now + limit, busySince_ + limit)) : now + limit;
    return idle_.wait_until(lock, end, [this] { return jobs_.empty() && !busy_; });
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return !jobs_.empty(); });
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      busy_ = true;
      busySince_ = std::chrono::steady_clock::now();
      lock.unlock();
      try {
        job();
      } catch (...) {
        // A port that fails to close is closed as far as the program is concerned.
      }
      job = nullptr;
      lock.lock();
      busy_ = false;
      if (jobs_.empty()) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  std::chrono::steady_clock::time_point busySince_;
};

Closer& TheCloser() {
  static Closer* closer = new Closer;
  return *closer;
}

}  // namespace

void CloseLater(std::function<void()> closing) { TheCloser().Add(std::move(closing)); }

bool WaitForClosing(std::chrono::milliseconds limit) { return TheCloser().WaitIdle(limit); }

}  // namespace vexmora
