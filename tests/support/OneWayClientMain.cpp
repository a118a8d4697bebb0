// A JACK client of another program, for the end-to-end tests: MIDI ports in the directions a
// real device has them (a software synth with inputs only, a controller with outputs only, a
// client of several) in a process of its own, as real devices are.
// Usage: vexmora_one_way_client NAME [--in PORT]... [--out PORT]...
// Prints "ready CLIENT" once active. A line "disconnect SOURCE DESTINATION" (a TAB between them)
// removes that connection as a patchbay would and prints "disconnected STATUS". Ends, closing
// its client, at the end of its input or on SIGTERM.
#include <jack/jack.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

volatile std::sig_atomic_t gStop = 0;

void Stop(int) { gStop = 1; }

int Process(jack_nframes_t, void*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s NAME [--in PORT]... [--out PORT]...\n", argv[0]);
    return 2;
  }
  struct sigaction action {};
  action.sa_handler = Stop;  // no SA_RESTART: poll returns at once
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);

  jack_client_t* client = jack_client_open(argv[1], JackNoStartServer, nullptr);
  if (!client) {
    std::fprintf(stderr, "no JACK server\n");
    return 1;
  }
  // Every real client runs in the cycle.
  jack_set_process_callback(client, Process, nullptr);
  std::vector<jack_port_t*> ports;
  for (int i = 2; i + 1 < argc; i += 2) {
    const bool input = std::strcmp(argv[i], "--in") == 0;
    ports.push_back(jack_port_register(client, argv[i + 1], JACK_DEFAULT_MIDI_TYPE,
                                       input ? JackPortIsInput : JackPortIsOutput, 0));
  }
  if (jack_activate(client) != 0) {
    std::fprintf(stderr, "cannot activate\n");
    return 1;
  }
  std::printf("ready %s\n", jack_get_client_name(client));
  std::fflush(stdout);

  std::string pending;
  while (!gStop) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (poll(&in, 1, 200) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) break;
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      const std::string line = pending.substr(0, end);
      const std::string command = "disconnect ";
      const size_t tab = line.find('\t');
      if (line.rfind(command, 0) != 0 || tab == std::string::npos) continue;
      const std::string source = line.substr(command.size(), tab - command.size());
      const std::string destination = line.substr(tab + 1);
      std::printf("disconnected %d\n", jack_disconnect(client, source.c_str(), destination.c_str()));
      std::fflush(stdout);
    }
  }
  jack_deactivate(client);
  for (jack_port_t* p : ports) jack_port_unregister(client, p);
  jack_client_close(client);
  return 0;
}
