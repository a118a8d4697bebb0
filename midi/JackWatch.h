#pragma once
// Whether the JACK server is still there and a device's port still registered, known at no
// cost per message: a client of its own hears JACK's shutdown and port-registration
// callbacks, and looks the port up only after the ports changed.

#include <memory>
#include <string>

namespace vexmora {

class JackWatch {
 public:
  // Opens the watching client, which has no ports and so appears in no device list.
  // Throws MidiSystemError when the server cannot be reached.
  JackWatch(const std::string& clientName, std::string portName);
  // Closes the client; a client of a server that is gone is left alone, as libjack wants.
  ~JackWatch();
  JackWatch(const JackWatch&) = delete;
  JackWatch& operator=(const JackWatch&) = delete;

  bool ServerGone() const;
  // Whether the port is still registered; call from one thread at a time.
  bool PortThere();

  // What JACK's callbacks reach; it outlives the client, also when the client is abandoned.
  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace vexmora
