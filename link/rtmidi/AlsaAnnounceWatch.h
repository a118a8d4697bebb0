#pragma once
// The ALSA sequencer's news of ports that start, change and exit, heard on a port of our own
// that is subscribed to the system's announce port (client 0, port 1), on a thread of its own.
// The same news tells the connections it watches that they broke and their devices came back.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "AlsaOwnPort.h"

namespace vexmora {

struct AnnounceNews;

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

  // Watches the subscription between the device's port, by RtMidi's name of it ("Triton:MIDI
  // In 128:0"), and the program's own port `own`, once it is made. `broke` is called once when
  // it ends: either port or client exits or the subscription is removed, or it is not there as
  // the watch starts. After that, `back` is called once with the device's new client and port
  // when a port of the device's client and port names starts again. Both are called on the
  // watch's thread under its lock: they post to their own thread and call nothing of this
  // watch. Returns the number that StopWatching takes, or 0 (nothing watched) for a name
  // without a sequencer address; stop watching before closing the port.
  int WatchConnection(const std::string& devicePortName, AlsaOwnPort own, std::function<void()> broke,
                      std::function<void(int client, int port)> back = {});
  // Once this returns, the watch's functions are not called any more. A number that is not
  // watched is no error.
  void StopWatching(int watch);

 private:
  // The sequencer client and what wakes the thread.
  struct Sequencer;
  // The watched connections, which both the thread and the callers reach.
  struct Connections;

  void Run();
  // Whether a sequencer client is one of the program's own.
  bool IsOwnClient(int client) const;
  // Asks the sequencer about the watched connections it has not been asked about yet, or
  // with `all` about every one; the caller holds the connections' lock.
  void CheckConnections(bool all);
  // Tells every watched connection what an announcement says.
  void TellConnections(const AnnounceNews& news);

  std::function<void()> changed_;
  const std::string ownClient_;
  std::unique_ptr<Sequencer> seq_;
  std::unique_ptr<Connections> connections_;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;  // declared last: it starts once the client is open
};

}  // namespace vexmora
