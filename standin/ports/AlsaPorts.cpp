// The stand-in's ports where no JACK server runs: RtMidi's virtual ports on the ALSA
// sequencer. RtMidi joins the pieces of a long System Exclusive message itself, and its
// input callback runs on an ordinary thread, so a locked queue is enough here.
#include <RtMidi.h>

#include <deque>
#include <string>
#include <vector>
#include <mutex>

#include "MidiErrors.h"
#include "PortSystem.h"
#include "VirtualPorts.h"

namespace vexmora {
namespace {

#if defined(__linux__)
constexpr RtMidi::Api kVirtualPortApi = RtMidi::LINUX_ALSA;
constexpr const char* kSystemName = "ALSA";
#else
constexpr RtMidi::Api kVirtualPortApi = RtMidi::UNSPECIFIED;
constexpr const char* kSystemName = "MIDI";
#endif

class AlsaPorts : public PortSystem {
 public:
  AlsaPorts(const std::string& clientName, Wake& wake) : clientName_(clientName), wake_(wake) {
    try {
      in_ = std::make_unique<RtMidiIn>(kVirtualPortApi, clientName);
      out_ = std::make_unique<RtMidiOut>(kVirtualPortApi, clientName);
      if (auto refusal = VirtualPortsRefusal(in_->getCurrentApi())) throw NoVirtualPortsError(*refusal);
      in_->ignoreTypes(false, true, true);
      in_->setCallback(&AlsaPorts::Received, this);
      // A system that cannot open them only warns: what it says is heard here, and refused.
      Heard heard;
      in_->setErrorCallback(&AlsaPorts::Hear, &heard);
      out_->setErrorCallback(&AlsaPorts::Hear, &heard);
      in_->openVirtualPort("MIDI In");
      out_->openVirtualPort("MIDI Out");
      in_->setErrorCallback(nullptr, nullptr);
      out_->setErrorCallback(nullptr, nullptr);
      if (!heard.errors.empty()) throw MidiSystemError(heard.errors.front());
      if (!heard.warnings.empty()) throw NoVirtualPortsError(heard.warnings.front());
    } catch (const RtMidiError& e) {
      throw MidiSystemError(e.getMessage());
    }
  }
  ~AlsaPorts() override {
    if (in_) in_->cancelCallback();
  }

  std::string SystemName() const override { return kSystemName; }
  std::string InPortName() const override { return clientName_ + ":MIDI In"; }
  std::string OutPortName() const override { return clientName_ + ":MIDI Out"; }

  std::optional<ReceivedMessage> TakeReceived() override {
    std::lock_guard lock(mutex_);
    if (received_.empty()) return std::nullopt;
    ReceivedMessage message = std::move(received_.front());
    received_.pop_front();
    return message;
  }

  bool Deliver(const std::vector<uint8_t>& bytes) override {
    out_->sendMessage(bytes.data(), bytes.size());
    return true;
  }
  bool Drained() override { return true; }
  bool SystemGone() const override { return false; }
  std::vector<std::string> TakeTroubles() override { return {}; }

 private:
  struct Heard {
    std::vector<std::string> errors, warnings;
  };
  static void Hear(RtMidiError::Type type, const std::string& text, void* arg) {
    auto* heard = static_cast<Heard*>(arg);
    if (type == RtMidiError::WARNING) heard->warnings.push_back(text);
    else if (type != RtMidiError::DEBUG_WARNING) heard->errors.push_back(text);
  }

  static void Received(double, std::vector<unsigned char>* message, void* arg) {
    // System Exclusive, and the channel messages whose notes the stand-in logs.
    if (message->empty() || message->front() < 0x80 || message->front() >= 0xF1) return;
    auto* self = static_cast<AlsaPorts*>(arg);
    const auto at = std::chrono::steady_clock::now();
    {
      std::lock_guard lock(self->mutex_);
      self->received_.push_back({std::vector<uint8_t>(message->begin(), message->end()), at});
    }
    self->wake_.Post();
  }

  std::string clientName_;
  Wake& wake_;
  std::mutex mutex_;
  std::deque<ReceivedMessage> received_;
  std::unique_ptr<RtMidiIn> in_;
  std::unique_ptr<RtMidiOut> out_;
};

}  // namespace

std::unique_ptr<PortSystem> OpenAlsaPorts(const std::string& clientName, Wake& wake) {
  return std::make_unique<AlsaPorts>(clientName, wake);
}

}  // namespace vexmora
