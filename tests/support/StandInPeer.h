#pragma once
// The instrument of the end-to-end tests: the stand-in's own ports (one JACK client with
// "NAME:MIDI In" and "NAME:MIDI Out") in the test's process, with a handler that keeps every
// message received with the time it reached the port and, if asked, answers parameter
// changes with Data Load Completed: at once or after a delay, to all or only the first ones.

#include <chrono>
#include <cstdio>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "StandInPorts.h"
#include "SysExBytes.h"

namespace vexmora::test {

struct PeerAnswers {
  bool answers = false;
  std::chrono::milliseconds delay{0};
  size_t first = std::numeric_limits<size_t>::max();  // answers only this many messages
};

class StandInPeer {
 public:
  using Clock = std::chrono::steady_clock;
  using Bytes = std::vector<unsigned char>;

  explicit StandInPeer(const std::string& name, bool answers = false) : StandInPeer(name, PeerAnswers{answers}) {}
  // Throws MidiSystemError when no JACK server answers.
  StandInPeer(const std::string& name, PeerAnswers answers) : s_(std::make_shared<State>()) {
    s_->options = answers;
    State* s = s_.get();  // the ports are the state's and go before it
    s_->ports = std::make_unique<StandInPorts>(
        name,
        [s](const uint8_t* bytes, size_t length, Clock::time_point arrived) { return s->Take(bytes, length, arrived); },
        [name](const std::string& line) { std::fprintf(stderr, "%s: %s\n", name.c_str(), line.c_str()); },
        [s](const std::vector<uint8_t>& bytes, Clock::time_point at) { s->Sent(bytes, at); });
    inPort_ = s_->ports->InPortName();
    outPort_ = s_->ports->OutPortName();
    s_->ports->Start();
  }
  ~StandInPeer() { Close(); }
  StandInPeer(const StandInPeer&) = delete;
  StandInPeer& operator=(const StandInPeer&) = delete;

  // The full names of its ports ("NAME:MIDI In"), also once it is closed.
  const std::string& InPortName() const { return inPort_; }
  const std::string& OutPortName() const { return outPort_; }

  // Goes away as a device does when it is unplugged. A JACK server that stalls can hold
  // closing a client for ever: after two seconds the peer is left to close on its own.
  void Close() {
    if (closed_) return;
    closed_ = true;
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> closed = done->get_future();
    std::thread([s = s_, done] {
      s->ports.reset();
      done->set_value();
    }).detach();
    closed.wait_for(std::chrono::seconds(2));
  }

  std::vector<Bytes> Received() {
    std::lock_guard lock(s_->mutex);
    return s_->received;
  }
  size_t Count() {
    std::lock_guard lock(s_->mutex);
    return s_->received.size();
  }
  // When each message arrived, and when the answer to each answered message left.
  std::vector<Clock::time_point> ReceivedAt() {
    std::lock_guard lock(s_->mutex);
    return s_->receivedAt;
  }
  std::vector<Clock::time_point> AnsweredAt() {
    std::lock_guard lock(s_->mutex);
    return s_->answeredAt;
  }

  // Sends as the instrument's front panel does: in order, each in the first cycle with room.
  void Send(const Bytes& message) {
    s_->ports->Command([message] { return Reaction{{Outgoing{message}}, {}, false, false}; });
  }
  // Sends in bursts, as a real device's messages come, a few cycles apart.
  void SendMany(const std::vector<Bytes>& messages) {
    size_t n = 0;
    for (const auto& m : messages) {
      Send(m);
      if (++n % 200 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(12));
    }
  }

 private:
  struct State {
    PeerAnswers options;
    std::mutex mutex;
    std::vector<Bytes> received;
    std::vector<Clock::time_point> receivedAt;
    std::vector<Clock::time_point> answeredAt;
    std::unique_ptr<StandInPorts> ports;  // last: its worker calls the two below

    // On the ports' worker: keeps the message and answers a parameter change if asked.
    Reaction Take(const uint8_t* bytes, size_t length, Clock::time_point arrived) {
      std::lock_guard lock(mutex);
      received.emplace_back(bytes, bytes + length);
      receivedAt.push_back(arrived);
      if (!options.answers || length != kParamChangeLength || received.size() > options.first) return {};
      return Reaction{{Outgoing{Completed(), options.delay}}, {}, false, false};
    }
    void Sent(const std::vector<uint8_t>& bytes, Clock::time_point at) {
      if (bytes != Completed()) return;
      std::lock_guard lock(mutex);
      answeredAt.push_back(at);
    }
    static const std::vector<uint8_t>& Completed() {
      static const std::vector<uint8_t> kCompleted = BuildAnswer(InstrumentAnswer::Completed, kFirstChannel);
      return kCompleted;
    }
  };

  std::shared_ptr<State> s_;
  std::string inPort_, outPort_;
  bool closed_ = false;
};

}  // namespace vexmora::test
