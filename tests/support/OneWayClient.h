#pragma once
// A JACK client of MIDI ports in the directions a real device has them: a software synth with
// inputs only, a controller with outputs only, or a client of several. Its ports stay silent.

#include <jack/jack.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace vexmora::test {

class OneWayClient {
 public:
  OneWayClient(const std::string& name, const std::vector<std::string>& inputs,
               const std::vector<std::string>& outputs = {}) {
    client_ = jack_client_open(name.c_str(), JackNoStartServer, nullptr);
    if (!client_) throw std::runtime_error("no JACK server");
    // Every real client runs in the cycle; one without a callback has stalled a server in
    // synchronous mode as it closed.
    jack_set_process_callback(client_, [](jack_nframes_t, void*) { return 0; }, nullptr);
    for (const std::string& in : inputs)
      ports_.push_back(jack_port_register(client_, in.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0));
    for (const std::string& out : outputs)
      ports_.push_back(jack_port_register(client_, out.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0));
    jack_activate(client_);
    name_ = jack_get_client_name(client_);
  }
  ~OneWayClient() {
    for (jack_port_t* p : ports_) jack_port_unregister(client_, p);
    jack_client_close(client_);
  }
  OneWayClient(const OneWayClient&) = delete;
  OneWayClient& operator=(const OneWayClient&) = delete;

  std::string Port(const std::string& short_name) const { return name_ + ":" + short_name; }
  jack_client_t* Handle() const { return client_; }

 private:
  jack_client_t* client_ = nullptr;
  std::string name_;
  std::vector<jack_port_t*> ports_;
};

}  // namespace vexmora::test
