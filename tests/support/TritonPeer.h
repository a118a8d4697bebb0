#pragma once
// A JACK client that plays the instrument in end-to-end tests: one input and one output
// port, everything it receives recorded with its time, and if asked an answer (Data Load
// Completed) to parameter changes: at once or after a delay, to all or only the first ones.

#include <RtMidi.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RtMidiApis.h"

namespace vexmora::test {

struct PeerAnswers {
  bool answers = false;
  std::chrono::milliseconds delay{0};
  size_t first = std::numeric_limits<size_t>::max();  // answers only this many messages
};

class TritonPeer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit TritonPeer(const std::string& name, bool answers = false) : TritonPeer(name, PeerAnswers{answers}) {}
  TritonPeer(const std::string& name, PeerAnswers answers) : s_(std::make_shared<State>()) {
    s_->options = answers;
    s_->in = std::make_unique<RtMidiIn>(RtMidi::UNIX_JACK, name);
    s_->out = std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, name);
    s_->in->ignoreTypes(false, true, true);
    s_->in->setCallback(&State::Received, s_.get());
    s_->in->openVirtualPort("in");
    s_->out->openVirtualPort("out");
    if (answers.answers && answers.delay.count() > 0) s_->replier = std::thread([s = s_] { s->Reply(); });
  }
  ~TritonPeer() { Close(); }
  TritonPeer(const TritonPeer&) = delete;
  TritonPeer& operator=(const TritonPeer&) = delete;

  // Goes away as a device does when it is unplugged. A JACK server that stalls can hold
  // closing a client for ever: after two seconds the peer is left to close on its own.
  void Close() {
    if (!s_->in) return;
    {
      std::lock_guard lock(s_->mutex);
      s_->closing = true;
    }
    s_->wake.notify_all();
    if (s_->replier.joinable()) s_->replier.join();
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> closed = done->get_future();
    std::thread([s = s_, done] {
      s->in.reset();
      // A virtual port does not count as open to RtMidi: it is closed here.
      s->out->closePort();
      SettleJackOutput(*s->out, std::chrono::steady_clock::now());
      s->out.reset();
      done->set_value();
    }).detach();
    closed.wait_for(std::chrono::seconds(2));
  }

  std::vector<std::vector<unsigned char>> Received() {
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

  void Send(const std::vector<unsigned char>& message) { s_->out->sendMessage(&message); }

  // Sends in small bursts: JACK takes only so much in one cycle.
  void SendMany(const std::vector<std::vector<unsigned char>>& messages) {
    size_t n = 0;
    for (const auto& m : messages) {
      s_->out->sendMessage(&m);
      if (++n % 200 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(12));
    }
  }

 private:
  struct State {
    PeerAnswers options;
    std::unique_ptr<RtMidiIn> in;
    std::unique_ptr<RtMidiOut> out;
    std::mutex mutex;
    std::condition_variable wake;
    bool closing = false;
    std::vector<std::vector<unsigned char>> received;
    std::vector<Clock::time_point> receivedAt;
    std::vector<Clock::time_point> answeredAt;
    std::deque<Clock::time_point> due;  // answers waiting for their time
    std::thread replier;

    static void Received(double, std::vector<unsigned char>* message, void* self) {
      auto* s = static_cast<State*>(self);
      std::unique_lock lock(s->mutex);
      if (s->closing) return;
      s->received.push_back(*message);
      s->receivedAt.push_back(Clock::now());
      if (!s->options.answers || message->size() != 13 || s->received.size() > s->options.first) return;
      if (s->options.delay.count() == 0) {
        s->answeredAt.push_back(Clock::now());
        lock.unlock();
        s->out->sendMessage(&Completed());
        return;
      }
      s->due.push_back(Clock::now() + s->options.delay);
      s->wake.notify_all();
    }
    void Reply() {
      std::unique_lock lock(mutex);
      for (;;) {
        wake.wait(lock, [this] { return closing || !due.empty(); });
        if (closing) return;
        const Clock::time_point when = due.front();
        if (wake.wait_until(lock, when, [this] { return closing; })) return;
        due.pop_front();
        answeredAt.push_back(Clock::now());
        out->sendMessage(&Completed());
      }
    }
    static const std::vector<unsigned char>& Completed() {
      static const std::vector<unsigned char> kCompleted = {0xF0, 0x42, 0x30, 0x50, 0x23, 0xF7};
      return kCompleted;
    }
  };

  std::shared_ptr<State> s_;
};

}  // namespace vexmora::test
