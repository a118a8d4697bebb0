#pragma once
// `vexmora-cli instrument` run as a child process on the test run's JACK server: started
// under a name of its own, ready once its first line says where its ports are.

#include <atomic>
#include <regex>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace vexmora::test {

class StandInProcess {
 public:
  explicit StandInProcess(const std::vector<std::string>& options = {}, std::string data = VEXMORA_DATA_DIR)
      : process_(Argv(options, data)) {
    const auto ready = process_.WaitForLineStarting("Triton stand-in on ", std::chrono::seconds(20));
    if (!ready) return;
    readyLine_ = process_.Lines()[*ready];
    std::smatch m;
    static const std::regex kWhere("Triton stand-in on JACK: (.*):MIDI In, (.*):MIDI Out, channel ([0-9]+)");
    if (*ready == 0 && std::regex_match(readyLine_, m, kWhere) && m[1] == m[2]) client_ = m[1];
  }

  // Whether its first line said it is ready on JACK, and the client name it got there.
  bool Ready() const { return !client_.empty(); }
  const std::string& Client() const { return client_; }
  const std::string& ReadyLine() const { return readyLine_; }
  ChildProcess& Process() { return process_; }

  // A front-panel command.
  void Type(const std::string& line) { process_.Write(line + "\n"); }
  // The log lines of messages received ("<- ..."), counted.
  size_t ReceivedCount() {
    size_t n = 0;
    for (const std::string& line : process_.Lines()) n += line.rfind("<- ", 0) == 0;
    return n;
  }
  // Waits until the log shows `count` messages received.
  bool WaitForReceived(size_t count, std::chrono::milliseconds limit) {
    size_t seen = 0;
    return process_
        .WaitForLine([&](const std::string& line) { return line.rfind("<- ", 0) == 0 && ++seen == count; }, limit)
        .has_value();
  }

 private:
  static std::vector<std::string> Argv(const std::vector<std::string>& options, const std::string& data) {
    static std::atomic<int> started{0};
    std::vector<std::string> argv = {
        VEXMORA_CLI, "instrument", "--data",
        data,        "--name",     "Stand-in " + std::to_string(getpid()) + "-" + std::to_string(++started)};
    argv.insert(argv.end(), options.begin(), options.end());
    return argv;
  }

  ChildProcess process_;
  std::string readyLine_;
  std::string client_;
};

}  // namespace vexmora::test
