/*
 * Ties one open port to the announce watch through a shared flag, set when its connection breaks.
 */
#include "WatchedAlsaConnection.h"

#include "AlsaAnnounceWatch.h"

namespace vexmora {

void WatchedAlsaConnection::Start(AlsaAnnounceWatch* watch, const std::string& devicePortName, AlsaOwnPort own) {
  Stop();
  // A new flag each time, so holders of an earlier one keep theirs.
  lost_ = std::make_shared<std::atomic<bool>>(false);
  if (!watch) return;
  watch_ = watch;
  number_ = watch->WatchConnection(devicePortName, std::move(own), [lost = lost_] { lost->store(true); });
}

void WatchedAlsaConnection::Stop() {
  if (watch_ && number_ != 0) watch_->StopWatching(number_);
  watch_ = nullptr;
  number_ = 0;
}

}  // namespace vexmora
