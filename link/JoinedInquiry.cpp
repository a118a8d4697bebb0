/*
 * Splits the entries by MIDI system, has each system's inquiry ask its share and merges the
 * results. The callbacks of one inquiry share a Run and count down its `waiting`; the last to end
 * hands over the joined list. Every Start and Cancel raises the generation, so a callback from an
 * earlier Run finds its number outdated and returns without reporting.
 */
#include "JoinedInquiry.h"

#include <algorithm>

namespace vexmora {

// One inquiry over the systems: what each found, until the last has ended.
struct JoinedInquiry::Run {
  uint64_t generation = 0;
  std::vector<DeviceEntry> entries;
  size_t waiting = 0;  // systems not ended yet
  std::vector<FoundInstrument> found;
  Done done;
};

JoinedInquiry::JoinedInquiry(std::vector<InquiryOf> systems, SystemOf systemOf)
    : systems_(std::move(systems)), systemOf_(std::move(systemOf)) {}

void JoinedInquiry::Start(std::vector<DeviceEntry> entries, Done done) {
  std::vector<std::vector<DeviceEntry>> bySystem(systems_.size());
  // An index past the last system is clamped to the last one.
  for (const DeviceEntry& e : entries) bySystem[std::min(systemOf_(e).value_or(0), systems_.size() - 1)].push_back(e);

  auto run = std::make_shared<Run>();
  {
    std::lock_guard lock(*mutex_);
    run->generation = ++*generation_;
  }
  run->entries = std::move(entries);
  run->done = std::move(done);
  std::vector<bool> ask(systems_.size());
  for (size_t s = 0; s < systems_.size(); ++s) ask[s] = !bySystem[s].empty();
  // Nothing to ask: the first system says so, on its own thread as ever.
  if (std::find(ask.begin(), ask.end(), true) == ask.end()) ask[0] = true;
  // Set before any inquiry starts, so that one ending early cannot bring the count to zero while
  // others are still to be started.
  run->waiting = static_cast<size_t>(std::count(ask.begin(), ask.end(), true));
  for (size_t s = 0; s < systems_.size(); ++s) {
    if (!ask[s]) continue;
    DeviceInquiry& inquiry = systems_[s]();
    if (std::find(started_.begin(), started_.end(), &inquiry) == started_.end()) started_.push_back(&inquiry);
    // Captures the shared pointers instead of `this`, so the mutex and the counter outlive the
    // object if a callback comes late.
    inquiry.Start(std::move(bySystem[s]), [run, mutex = mutex_, generation = generation_](std::vector<FoundInstrument> f) {
      std::lock_guard lock(*mutex);
      if (run->generation != *generation) return;
      run->found.insert(run->found.end(), f.begin(), f.end());
      if (--run->waiting > 0) return;
      // In the order the entries were given.
      std::vector<FoundInstrument> ordered;
      for (const DeviceEntry& e : run->entries)
        for (const FoundInstrument& i : run->found)
          if (i.device == e.name) ordered.push_back(i);
      // Runs under the mutex, which is not recursive: `done` must not call Start or Cancel itself.
      run->done(std::move(ordered));
    });
  }
}

void JoinedInquiry::Cancel() {
  {
    std::lock_guard lock(*mutex_);
    // Raised first, and the lock released before the systems are cancelled, so that a callback
    // waiting for the mutex can finish meanwhile.
    ++*generation_;
  }
  for (DeviceInquiry* inquiry : started_) inquiry->Cancel();
}

}  // namespace vexmora
