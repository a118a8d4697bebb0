#pragma once
// A JACK client of the test wired to an instrument's two ports (the stand-in's "MIDI In"
// and "MIDI Out"), the way the editor talks to it: everything received is kept with the
// time it arrived, and a test waits for the message it expects.

#include <RtMidi.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ProgramDump.h"
#include "RtMidiApis.h"
#include "SysExBytes.h"

namespace vexmora::test {

class InstrumentClient {
 public:
  using Clock = std::chrono::steady_clock;
  using Bytes = std::vector<unsigned char>;

  struct Arrival {
    Bytes bytes;
    Clock::time_point at;
  };

  // Connects to "<instrument>:MIDI In" and "<instrument>:MIDI Out"; Connected() says whether both were there.
  InstrumentClient(const std::string& clientName, const std::string& instrument)
      : s_(std::make_shared<State>()), in_(RtMidi::UNIX_JACK, clientName), out_(RtMidi::UNIX_JACK, clientName) {
    in_.ignoreTypes(false, true, true);
    in_.setCallback(&State::Received, s_.get());
    const int from = Find(in_, instrument + ":MIDI Out");
    const int to = Find(out_, instrument + ":MIDI In");
    if (from < 0 || to < 0) return;
    in_.openPort(static_cast<unsigned>(from), "in");
    out_.openPort(static_cast<unsigned>(to), "out");
    connected_ = true;
  }

  ~InstrumentClient() { SettleJackOutput(out_, {}); }
  InstrumentClient(const InstrumentClient&) = delete;
  InstrumentClient& operator=(const InstrumentClient&) = delete;

  bool Connected() const { return connected_; }

  Clock::time_point Send(const Bytes& message) {
    const Clock::time_point at = Clock::now();
    out_.sendMessage(&message);
    return at;
  }

  std::vector<Arrival> Received() {
    std::lock_guard lock(s_->mutex);
    return s_->received;
  }
  size_t Count() {
    std::lock_guard lock(s_->mutex);
    return s_->received.size();
  }
  // The first message from index `from` on that `match` accepts, waiting at most `limit`.
  std::optional<Arrival> WaitFor(const std::function<bool(const Bytes&)>& match, std::chrono::milliseconds limit,
                                 size_t from = 0) {
    std::unique_lock lock(s_->mutex);
    const Clock::time_point end = Clock::now() + limit;
    size_t next = from;
    do {
      for (; next < s_->received.size(); ++next)
        if (match(s_->received[next].bytes)) return s_->received[next];
    } while (s_->arrived.wait_until(lock, end) == std::cv_status::no_timeout || next < s_->received.size());
    return std::nullopt;
  }

 private:
  template <typename Port>
  static int Find(Port& port, const std::string& name) {
    for (unsigned i = 0; i < port.getPortCount(); ++i)
      if (port.getPortName(i) == name) return static_cast<int>(i);
    return -1;
  }

  struct State {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Arrival> received;

    static void Received(double, std::vector<unsigned char>* message, void* self) {
      auto* s = static_cast<State*>(self);
      {
        std::lock_guard lock(s->mutex);
        s->received.push_back({*message, Clock::now()});
      }
      s->arrived.notify_all();
    }
  };

  std::shared_ptr<State> s_;
  bool connected_ = false;
  RtMidiIn in_;
  RtMidiOut out_;
};

// The stand-in's edit buffer, as its answer to a dump request from a client of its own.
inline std::optional<ProgramRecord> EditBufferOf(const std::string& clientName, const std::string& standIn) {
  InstrumentClient client(clientName, standIn);
  if (!client.Connected()) return std::nullopt;
  client.Send(BuildProgramDumpRequest(kFirstChannel));
  const auto dump =
      client.WaitFor([](const auto& b) { return b.size() == kProgramDumpLength; }, std::chrono::seconds(20));
  if (!dump) return std::nullopt;
  return ParseProgramDump(dump->bytes.data(), dump->bytes.size(), kFirstChannel);
}

}  // namespace vexmora::test
