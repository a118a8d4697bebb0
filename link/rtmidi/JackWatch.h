#pragma once
// Whether the JACK server is still there and a device's port still registered, known at no
// cost per message: a client of its own hears JACK's shutdown and port-registration
// callbacks, and looks the port up only after the ports changed. The same client tells the
// device list when ports come and go.

#include <functional>
#include <memory>
#include <string>

namespace vexmora {

class JackWatch {
 public:
  // Opens the watching client `name`, which has no ports and so appears in no device list,
  // to watch the port `portName`. Throws MidiSystemError when the server cannot be reached.
  JackWatch(const std::string& name, std::string portName);
  // Watches every port but the program's own (those whose name starts with `ownClient`):
  // `changed` is called on JACK's thread after a port was registered or unregistered and
  // when the server stops. The program's own ports come and go with every connection and
  // every device inquiry, which must not look like news of devices. A server that does not
  // answer goes unreported on stderr: this watch is opened again and again until one does.
  JackWatch(const std::string& name, std::function<void()> changed, std::string ownClient);
  // Stops calling `changed` and closes the client; a client of a server that is gone is left
  // alone, as libjack wants.
  ~JackWatch();
  JackWatch(const JackWatch&) = delete;
  JackWatch& operator=(const JackWatch&) = delete;

  // `changed` is not called any more once this returns; a call under way is waited for.
  void StopCalling();
  bool ServerGone() const;
  // Whether the port is still registered; call from one thread at a time.
  bool PortThere();

  // What JACK's callbacks reach; it outlives the client, also when the client is abandoned.
  struct State;

 private:
  void Open(const std::string& name, bool quiet);

  std::shared_ptr<State> state_;
};

}  // namespace vexmora
