#pragma once
// The ALSA sequencer's news of ports that start, change and exit, heard on a port of our own
// that is subscribed to the system's announce port (client 0, port 1), on a thread of its own.

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace vexmora {

class AlsaAnnounceWatch {
 public:
  // Opens the sequencer client `name`. `changed` is called on the watch's thread after ports
  // started, changed or exited, except the ports of the program's own clients (named from
  // `ownClient` on), which come and go with every connection and device inquiry. Throws
  // MidiSystemError where there is no sequencer (no /dev/snd/seq, or a build without ALSA).
  AlsaAnnounceWatch(const std::string& name, std::function<void()> changed, std::string ownClient);
  // Stops the thread and closes the client; `changed` is not called any more.
  ~AlsaAnnounceWatch();
  AlsaAnnounceWatch(const AlsaAnnounceWatch&) = delete;
  AlsaAnnounceWatch& operator=(const AlsaAnnounceWatch&) = delete;

 private:
  // The sequencer client and what wakes the thread to stop.
  struct Sequencer;

  void Run();
  // Whether a sequencer client is one of the program's own.
  bool IsOwnClient(int client) const;

  std::function<void()> changed_;
  const std::string ownClient_;
  std::unique_ptr<Sequencer> seq_;
  std::thread thread_;  // declared last: it starts once the client is open
};

}  // namespace vexmora
