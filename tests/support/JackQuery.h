#pragma once
// What JACK itself says of a port, asked through a short-lived client of the test's own.

#include <jack/jack.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

namespace vexmora::test {

inline bool PortThere(const std::string& port) {
  jack_client_t* client = jack_client_open("Test Watch", JackNoStartServer, nullptr);
  if (!client) return false;
  const bool there = jack_port_by_name(client, port.c_str()) != nullptr;
  jack_client_close(client);
  return there;
}

// How many ports are connected to a port, asked through `client`.
inline size_t Connections(jack_client_t* client, const std::string& port) {
  size_t n = 0;
  if (jack_port_t* p = jack_port_by_name(client, port.c_str())) {
    if (const char** names = jack_port_get_all_connections(client, p)) {
      while (names[n]) ++n;
      jack_free(names);
    }
  }
  return n;
}

// Waits until `count` ports are connected to a port, asking one client of its own: a JACK
// server in synchronous mode has been seen to hang when clients open and close every few
// milliseconds while another program opens its ports.
inline size_t WaitForConnections(const std::string& port, size_t count, std::chrono::milliseconds limit) {
  jack_client_t* client = jack_client_open("Test Watch", JackNoStartServer, nullptr);
  if (!client) return 0;
  const auto end = std::chrono::steady_clock::now() + limit;
  size_t n = Connections(client, port);
  while (n < count && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    n = Connections(client, port);
  }
  jack_client_close(client);
  return n;
}

}  // namespace vexmora::test
