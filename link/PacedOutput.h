#pragma once
// What every real output port shares: the device chosen by name, one paced sender a connection
// over the wire its system opens, and the counts kept across connections. A system's port
// says only how to open its wire and how to let it go.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "InstrumentAnswers.h"
#include "MidiPorts.h"
#include "PacedSender.h"

namespace vexmora {

class PacedOutput : public MidiOutputPort {
 public:
  // How long closing waits for the message on the wire, which takes microseconds.
  static constexpr std::chrono::milliseconds kStopLimit{200};
  // How long closing waits for its last messages: the answer to the one on the wire, and theirs.
  static constexpr std::chrono::milliseconds kLastLimit{300};

  PacedOutput(InstrumentAnswers& answers, Pacing pacing) : answers_(answers), pacing_(pacing) {}
  PacedOutput(const PacedOutput&) = delete;
  PacedOutput& operator=(const PacedOutput&) = delete;

  void SetDevice(const std::string& port) override;
  std::string Device() const override { return device_; }
  bool Open() override;
  std::string OpenError() const override { return openError_; }
  size_t Close() override;
  size_t CloseAfter(const std::vector<std::vector<uint8_t>>& last) override;
  bool IsOpen() const override { return sender_ != nullptr; }
  OutputStats Stats() const override;
  std::optional<SendFailure> TakeFailure() override;
  std::vector<Refusal> TakeRefusals() override;
  void SendSysEx(const uint8_t* bytes, size_t length) override;

 protected:
  // A system's port closes in its own destructor: the sender stops before the wire goes.
  ~PacedOutput() override = default;
  // Opens the device `device` and returns the wire to it, on which the sender thread writes
  // one message at a time (throwing what went wrong); or sets `error` and returns nothing.
  virtual std::optional<PacedSender::Wire> OpenWire(const std::string& device, std::string& error) = 0;
  // Lets the wire go, once the sender has stopped.
  virtual void CloseWire() = 0;

 private:
  InstrumentAnswers& answers_;
  const Pacing pacing_;
  std::string device_;
  std::string openError_;
  std::unique_ptr<PacedSender> sender_;
  uint64_t sentBefore_ = 0;
  uint64_t failedBefore_ = 0;
  uint64_t replacedBefore_ = 0;
  uint64_t timeoutsBefore_ = 0;
  // The failure of a message that was on the wire while the connection closed, until taken.
  std::optional<SendFailure> closedFailure_;
};

}  // namespace vexmora
