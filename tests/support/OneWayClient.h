#pragma once
// A JACK client of another program, with MIDI ports in the directions a real device has them:
// a software synth with inputs only, a controller with outputs only, or a client of several.
// It runs in a process of its own (vexmora_one_way_client), as a real device's program does:
// clients of one process that come and go beside the program's own have crashed libjack's
// threads in teardown. Its ports stay silent.

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace vexmora::test {

class OneWayClient {
 public:
  OneWayClient(const std::string& name, const std::vector<std::string>& inputs,
               const std::vector<std::string>& outputs = {})
      : process_(Argv(name, inputs, outputs)) {
    const std::optional<size_t> ready = process_.WaitForLineStarting("ready ", std::chrono::seconds(20));
    if (!ready) throw std::runtime_error("the one-way client did not start: " + process_.Errors());
    name_ = process_.Lines()[*ready].substr(6);
  }
  // Ends at the end of its input, closing its client itself.
  ~OneWayClient() {
    process_.CloseInput();
    process_.Wait(std::chrono::seconds(10));
  }
  OneWayClient(const OneWayClient&) = delete;
  OneWayClient& operator=(const OneWayClient&) = delete;

  std::string Port(const std::string& short_name) const { return name_ + ":" + short_name; }
  // Removes a connection between two ports as a patchbay would; jack_disconnect's status.
  int Disconnect(const std::string& source, const std::string& destination) {
    const size_t from = process_.Lines().size();
    process_.Write("disconnect " + source + "\t" + destination + "\n");
    const std::optional<size_t> done = process_.WaitForLineStarting("disconnected ", std::chrono::seconds(20), from);
    return done ? std::stoi(process_.Lines()[*done].substr(13)) : -1;
  }

 private:
  static std::vector<std::string> Argv(const std::string& name, const std::vector<std::string>& inputs,
                                       const std::vector<std::string>& outputs) {
    std::vector<std::string> argv = {VEXMORA_ONE_WAY_CLIENT, name};
    for (const std::string& in : inputs) argv.insert(argv.end(), {"--in", in});
    for (const std::string& out : outputs) argv.insert(argv.end(), {"--out", out});
    return argv;
  }

  ChildProcess process_;
  std::string name_;
};

}  // namespace vexmora::test
