#pragma once
// What an RtMidi port on ALSA knows of its connection: whether the sequencer said it broke.
// The announce watch says so on its own thread; the port and its sender read the flag.

#include <atomic>
#include <memory>
#include <string>

#include "AlsaOwnPort.h"

namespace vexmora {

class AlsaAnnounceWatch;

class WatchedAlsaConnection {
 public:
  WatchedAlsaConnection() = default;
  ~WatchedAlsaConnection() { Stop(); }
  WatchedAlsaConnection(const WatchedAlsaConnection&) = delete;
  WatchedAlsaConnection& operator=(const WatchedAlsaConnection&) = delete;

  // Watches the connection of the open port `own` to the device RtMidi names `devicePortName`,
  // where there is a watch; stops watching an earlier one.
  void Start(AlsaAnnounceWatch* watch, const std::string& devicePortName, AlsaOwnPort own);
  // Before the port closes, or the watch goes.
  void Stop();
  bool Lost() const { return lost_ && lost_->load(); }
  // The flag itself, for a sender that outlives this object's current connection.
  std::shared_ptr<const std::atomic<bool>> Flag() const { return lost_; }

 private:
  AlsaAnnounceWatch* watch_ = nullptr;
  int number_ = 0;
  std::shared_ptr<std::atomic<bool>> lost_;
};

}  // namespace vexmora
