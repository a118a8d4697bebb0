#pragma once
// Threads that each do one run in the background, joined as soon as a later run starts after
// they ended: a program that starts a run for every device change must not gather threads
// (each holds its stack) until it ends.

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <thread>

namespace vexmora {

class BackgroundRuns {
 public:
  BackgroundRuns() = default;
  ~BackgroundRuns() { JoinAll(); }
  BackgroundRuns(const BackgroundRuns&) = delete;
  BackgroundRuns& operator=(const BackgroundRuns&) = delete;

  // Joins the runs that have ended, then starts `run` on a thread of its own. Not to be called
  // from several threads at once.
  void Start(std::function<void()> run) {
    JoinEnded();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    runs_.push_back({std::thread([run = std::move(run), ended] {
                       run();
                       ended->store(true);
                     }),
                     ended});
  }
  // Waits for every run.
  void JoinAll() {
    for (Run& r : runs_) r.thread.join();
    runs_.clear();
  }
  // Runs not yet joined.
  size_t Count() const { return runs_.size(); }
  // Runs that have not ended yet.
  size_t Running() const {
    size_t n = 0;
    for (const Run& r : runs_) n += !r.ended->load();
    return n;
  }

 private:
  struct Run {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> ended;
  };
  void JoinEnded() {
    for (auto it = runs_.begin(); it != runs_.end();) {
      if (!it->ended->load()) {
        ++it;
        continue;
      }
      it->thread.join();
      it = runs_.erase(it);
    }
  }
  std::list<Run> runs_;
};

}  // namespace vexmora
