/*
 * Keeps one PacedSender for each connection and carries its counts over when the connection ends.
 * Open gets the wire from the system's port and hands it to a new sender; SendSysEx only queues
 * there, and the sender's thread does the writing. A set sender_ is what counts as open.
 */
#include "PacedOutput.h"

#include <utility>

#include "MidiErrors.h"

namespace vexmora {

void PacedOutput::SetDevice(const std::string& port) {
  if (IsOpen()) throw DeviceOpenChangeError();
  device_ = port;
}

bool PacedOutput::Open() {
  if (IsOpen()) return true;
  openError_.clear();
  if (device_.empty()) {
    openError_ = "There is no MIDI output device to open.";
    return false;
  }
  std::optional<PacedSender::Wire> wire;
  try {
    wire = OpenWire(device_, openError_);
  } catch (const Error& e) {
    openError_ = e.what();
    return false;
  }
  if (!wire) return false;
  // A failure of the previous connection that nobody took is forgotten here.
  closedFailure_.reset();
  sender_ = std::make_unique<PacedSender>(std::move(*wire), answers_, pacing_);
  return true;
}

size_t PacedOutput::Close() {
  if (!IsOpen()) return 0;
  const size_t dropped = sender_->Stop(kStopLimit);
  // Read after Stop, so that a message finishing within kStopLimit is still counted: with 10 sent
  // before and 5 by this sender, Stats shows 15 before and after the reset.
  sentBefore_ += sender_->Sent();
  failedBefore_ += sender_->Failed();
  replacedBefore_ += sender_->Replaced();
  timeoutsBefore_ += sender_->AnswerTimeouts();
  closedFailure_ = sender_->TakeFailure();
  sender_.reset();
  CloseWire();
  return dropped;
}

// The message already on the wire stays ahead of `last`. What is still queued when kLastLimit runs
// out is dropped by Close and counted too: 4 dropped here and 1 there return 5.
size_t PacedOutput::CloseAfter(const std::vector<std::vector<uint8_t>>& last) {
  if (!IsOpen()) return 0;
  const size_t dropped = sender_->DropQueued();
  for (const std::vector<uint8_t>& message : last) sender_->Enqueue(message.data(), message.size());
  sender_->WaitUntilIdle(kLastLimit);
  return dropped + Close();
}

OutputStats PacedOutput::Stats() const {
  OutputStats stats;
  stats.waiting = sender_ ? sender_->Waiting() : 0;
  stats.sent = sentBefore_ + (sender_ ? sender_->Sent() : 0);
  stats.failed = failedBefore_ + (sender_ ? sender_->Failed() : 0);
  stats.replaced = replacedBefore_ + (sender_ ? sender_->Replaced() : 0);
  stats.completed = answers_.Completed();
  stats.loadErrors = answers_.LoadErrors();
  stats.formatErrors = answers_.FormatErrors();
  stats.pace = sender_ ? sender_->Pace() : OutputPace::Cable;
  stats.answerTimeouts = timeoutsBefore_ + (sender_ ? sender_->AnswerTimeouts() : 0);
  return stats;
}

std::optional<SendFailure> PacedOutput::TakeFailure() {
  return sender_ ? sender_->TakeFailure() : std::exchange(closedFailure_, std::nullopt);
}

std::vector<Refusal> PacedOutput::TakeRefusals() {
  return sender_ ? sender_->TakeRefusals() : std::vector<Refusal>{};
}

void PacedOutput::SendSysEx(const uint8_t* bytes, size_t length) {
  if (!sender_) throw MidiSystemError("The MIDI output device is not open.");
  sender_->Enqueue(bytes, length);
}

}  // namespace vexmora
