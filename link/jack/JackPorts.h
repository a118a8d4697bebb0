#pragma once
// The two ports to the instrument on the program's one JACK client: opened on a device by its
// port's full name, watched while connected. The input reads on a thread of its own, woken by
// the process callback; the output has the paced queue and sender thread every output has.

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "DeviceInput.h"
#include "EventQueue.h"
#include "InstrumentAnswers.h"
#include "JackSession.h"
#include "MidiPorts.h"
#include "PacedOutput.h"
#include "PacedSender.h"

namespace vexmora {

class JackInput : public DeviceInput {
 public:
  static constexpr size_t kCapacity = 1024;

  // `answers` hears the instrument's answers, for the output.
  JackInput(JackSession& session, InstrumentAnswers* answers);
  ~JackInput() override;
  JackInput(const JackInput&) = delete;
  JackInput& operator=(const JackInput&) = delete;

  std::vector<std::string> ListDevices() override { return session_.ReadablePorts(); }
  void Start() override { started_.store(IsOpen()); }
  // Once it returns no message reaches this port.
  void Close() override;
  bool IsOpen() const override { return port_ != nullptr; }
  size_t WaitingCount() const override { return queue_.Size(); }
  MidiEvent TakeEvent() override;
  void SetNotify(std::function<void()> notify) override;
  void SetChannel(int channel) override { channel_.store(channel); }
  void NotificationTaken() override { notified_.store(false); }
  bool ConnectionLost() const override { return port_ && port_->Lost(); }
  // Events dropped because the queue was full.
  size_t Overflowed() const { return queue_.Dropped(); }
  InputLosses Losses() const override;

 private:
  bool OpenDevice(const std::string& device, std::string& error) override;
  void Read();
  void Deliver(std::vector<uint8_t> message);

  JackSession& session_;
  InstrumentAnswers* answers_;
  std::unique_ptr<JackSession::Port> port_;
  EventQueue queue_{kCapacity};
  std::mutex notifyMutex_;  // SetNotify on the GUI thread, the call on the reader's
  std::function<void()> notify_;
  std::atomic<bool> notified_{false};
  std::atomic<bool> started_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<int> channel_{1};
  std::atomic<uint64_t> behind_{0};  // lost in the port's ring: the reader fell behind
  InputLosses closed_;               // the too long messages of the connections before
  std::chrono::steady_clock::time_point openedAt_;
  std::thread reader_;
};

class JackOutput : public PacedOutput {
 public:
  JackOutput(JackSession& session, InstrumentAnswers& answers, Pacing pacing = {});
  ~JackOutput() override;

  std::vector<std::string> ListDevices() override { return session_.WritablePorts(); }
  bool ConnectionLost() const override { return port_ && port_->Lost(); }

 private:
  std::optional<PacedSender::Wire> OpenWire(const std::string& device, std::string& error) override;
  void CloseWire() override { port_.reset(); }

  JackSession& session_;
  std::shared_ptr<JackSession::Port> port_;  // shared with the sender's wire
};

}  // namespace vexmora
