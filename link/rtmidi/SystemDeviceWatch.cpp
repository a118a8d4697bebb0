#include "SystemDeviceWatch.h"

#include "MidiErrors.h"

namespace vexmora {

SystemDeviceWatch::SystemDeviceWatch(const std::string& clientName, RtMidiJack jack)
    : clientName_(clientName), jackName_(clientName + " devices") {
  try {
    alsa_ = std::make_unique<AlsaAnnounceWatch>(
        clientName + " devices", [this] { Changed(); }, clientName);
  } catch (const MidiSystemError&) {
    // No sequencer here: JACK alone, if anything.
  }
  if (jack == RtMidiJack::Leave) return;
  jack_ = OpenJack();
  jackThread_ = std::thread([this] { KeepJack(); });
}

SystemDeviceWatch::~SystemDeviceWatch() {
  {
    std::lock_guard lock(jackMutex_);
    stopping_ = true;
  }
  jackWake_.notify_all();
  if (jackThread_.joinable()) jackThread_.join();
  alsa_.reset();
  if (!jack_) return;
  // A stalled server holds closing the client for as long as it stalls: it closes with the
  // ports, which the program's end waits for a bounded time.
  jack_->StopCalling();
  CloseLater([watch = std::shared_ptr<JackWatch>(std::move(jack_))]() mutable { watch.reset(); });
}

void SystemDeviceWatch::SetNotify(std::function<void()> notify) {
  std::lock_guard lock(notifyMutex_);
  notify_ = std::move(notify);
}

bool SystemDeviceWatch::WatchesJack() {
  std::lock_guard lock(jackMutex_);
  return jack_ && !jack_->ServerGone();
}

void SystemDeviceWatch::Changed() {
  std::lock_guard lock(notifyMutex_);
  if (notify_) notify_();
}

std::unique_ptr<JackWatch> SystemDeviceWatch::OpenJack() {
  try {
    return std::make_unique<JackWatch>(
        jackName_,
        [this] {
          Changed();
          // Under the lock, so that the thread cannot miss a server that stopped.
          { std::lock_guard lock(jackMutex_); }
          jackWake_.notify_all();
        },
        clientName_);
  } catch (const MidiSystemError&) {
    return nullptr;
  }
}

void SystemDeviceWatch::KeepJack() {
  std::unique_lock lock(jackMutex_);
  for (;;) {
    if (jack_) {
      jackWake_.wait(lock, [this] { return stopping_ || jack_->ServerGone(); });
      if (stopping_) return;
      // Closed outside the lock, which JACK's callbacks take.
      std::unique_ptr<JackWatch> gone = std::move(jack_);
      lock.unlock();
      gone.reset();
      lock.lock();
    }
    // A server that has just stopped is given time to be gone before one is looked for.
    if (jackWake_.wait_for(lock, kJackRetry, [this] { return stopping_; })) return;
    lock.unlock();
    std::unique_ptr<JackWatch> opened = OpenJack();
    // A server that answers now brings its devices.
    if (opened) Changed();
    lock.lock();
    jack_ = std::move(opened);
  }
}

}  // namespace vexmora
