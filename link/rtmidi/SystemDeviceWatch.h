#pragma once
// The MIDI systems' own news of devices that come and go: the ALSA sequencer's announcements
// and, where RtMidi is asked for JACK, JACK's port registrations, heard by a client of its
// own. While no JACK server answers, one is looked for every few seconds, so that a server
// started later is followed too.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "AlsaAnnounceWatch.h"
#include "JackWatch.h"
#include "MidiDeviceWatch.h"
#include "RtMidiApis.h"

namespace vexmora {

class SystemDeviceWatch : public MidiDeviceWatch {
 public:
  static constexpr std::chrono::seconds kJackRetry{2};

  // Watches what can be watched here; a system that is missing is no error.
  SystemDeviceWatch(const std::string& clientName, RtMidiJack jack);
  ~SystemDeviceWatch() override;
  SystemDeviceWatch(const SystemDeviceWatch&) = delete;
  SystemDeviceWatch& operator=(const SystemDeviceWatch&) = delete;

  void SetNotify(std::function<void()> notify) override;

  // Whether a JACK server is watched now.
  bool WatchesJack();
  // The sequencer's watch, which the ports' connections are watched by; none without ALSA.
  AlsaAnnounceWatch* Alsa() { return alsa_.get(); }

 private:
  // From any watching thread: tells the receiver.
  void Changed();
  std::unique_ptr<JackWatch> OpenJack();
  // The thread that opens the JACK watch again after its server went or while there is none.
  void KeepJack();

  const std::string clientName_;
  const std::string jackName_;
  std::mutex notifyMutex_;
  std::function<void()> notify_;
  std::unique_ptr<AlsaAnnounceWatch> alsa_;
  std::mutex jackMutex_;
  std::condition_variable jackWake_;
  bool stopping_ = false;
  std::unique_ptr<JackWatch> jack_;
  std::thread jackThread_;  // declared last: it starts once everything above exists
};

}  // namespace vexmora
