#pragma once
// A device watch for window tests: the test says when devices came or went, and the news
// arrives as the real watch's does, on a thread other than the window's.

#include <mutex>
#include <thread>

#include "MidiDeviceWatch.h"

namespace vexmora::test {

class FakeDeviceWatch : public MidiDeviceWatch {
 public:
  void SetNotify(std::function<void()> notify) override {
    std::lock_guard lock(mutex_);
    notify_ = std::move(notify);
  }
  // `times` pieces of news in a row, as a device's ports arrive one after the other.
  void Announce(int times = 1) {
    std::thread([this, times] {
      for (int i = 0; i < times; ++i) {
        std::lock_guard lock(mutex_);
        if (notify_) notify_();
      }
    }).join();
  }

 private:
  std::mutex mutex_;
  std::function<void()> notify_;
};

}  // namespace vexmora::test
