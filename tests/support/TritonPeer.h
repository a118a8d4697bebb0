#pragma once
// A JACK client that plays the instrument in end-to-end tests: one input and one output
// port, everything it receives recorded, and if asked an answer to every parameter change.

#include <RtMidi.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vexmora::test {

class TritonPeer {
 public:
  explicit TritonPeer(const std::string& name, bool answers = false)
      : in_(RtMidi::UNIX_JACK, name), out_(RtMidi::UNIX_JACK, name), answers_(answers) {
    in_.ignoreTypes(false, true, true);
    in_.setCallback(&TritonPeer::Received, this);
    in_.openVirtualPort("in");
    out_.openVirtualPort("out");
  }
  ~TritonPeer() { Close(); }

  void Close() {
    in_.cancelCallback();
    in_.closePort();
    out_.closePort();
  }

  std::vector<std::vector<unsigned char>> Received() {
    std::lock_guard lock(mutex_);
    return received_;
  }
  size_t Count() {
    std::lock_guard lock(mutex_);
    return received_.size();
  }

  void Send(const std::vector<unsigned char>& message) { out_.sendMessage(&message); }

  // Sends in small bursts: JACK takes only so much in one cycle.
  void SendMany(const std::vector<std::vector<unsigned char>>& messages) {
    size_t n = 0;
    for (const auto& m : messages) {
      out_.sendMessage(&m);
      if (++n % 200 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(12));
    }
  }

 private:
  static void Received(double, std::vector<unsigned char>* message, void* self) {
    auto* peer = static_cast<TritonPeer*>(self);
    {
      std::lock_guard lock(peer->mutex_);
      peer->received_.push_back(*message);
    }
    if (peer->answers_ && message->size() == 13) {
      static const std::vector<unsigned char> kCompleted = {0xF0, 0x42, 0x30, 0x50, 0x23, 0xF7};
      peer->out_.sendMessage(&kCompleted);
    }
  }

  RtMidiIn in_;
  RtMidiOut out_;
  bool answers_;
  std::mutex mutex_;
  std::vector<std::vector<unsigned char>> received_;
};

}  // namespace vexmora::test
