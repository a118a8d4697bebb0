#pragma once
// What JACK itself says of a port, asked through a short-lived client of the test's own.

#include <jack/jack.h>

#include <cstddef>
#include <string>

namespace vexmora::test {

inline bool PortThere(const std::string& port) {
  jack_client_t* client = jack_client_open("Test Watch", JackNoStartServer, nullptr);
  if (!client) return false;
  const bool there = jack_port_by_name(client, port.c_str()) != nullptr;
  jack_client_close(client);
  return there;
}

// How many ports are connected to a port.
inline size_t Connections(const std::string& port) {
  jack_client_t* client = jack_client_open("Test Watch", JackNoStartServer, nullptr);
  if (!client) return 0;
  size_t n = 0;
  if (jack_port_t* p = jack_port_by_name(client, port.c_str())) {
    if (const char** names = jack_port_get_all_connections(client, p)) {
      while (names[n]) ++n;
      jack_free(names);
    }
  }
  jack_client_close(client);
  return n;
}

}  // namespace vexmora::test
