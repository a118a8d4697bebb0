/*
 * Carries System Exclusive messages between the instrument and the program over two JACK ports. On
 * the input a reader thread takes them from the port, queues them and notifies the owner, who
 * collects them with TakeEvent. On the output the paced sender calls a function that retries until
 * the port takes the message or is lost.
 */
#include "JackPorts.h"

#include "MidiErrors.h"
#include "SysExBytes.h"

namespace vexmora {

namespace {
// How often the reader looks whether it is to stop, when nothing arrives.
constexpr std::chrono::milliseconds kReaderTick{100};
// How long the wire waits for room in the port's ring, a few cycles at most.
constexpr std::chrono::milliseconds kRoomWait{1};
}  // namespace

JackInput::JackInput(JackSession& session, InstrumentAnswers* answers) : session_(session), answers_(answers) {}

JackInput::~JackInput() { Close(); }

bool JackInput::OpenDevice(const std::string& device, std::string&) {
  port_ = session_.OpenInput("In", device);
  openedAt_ = std::chrono::steady_clock::now();
  // Cleared before the thread starts: an earlier Close left it true, and Read would end at once.
  stopping_ = false;
  reader_ = std::thread([this] { Read(); });
  return true;
}

void JackInput::Close() {
  if (!IsOpen()) return;
  started_ = false;
  // Set before the wake, so that the reader finds it when it wakes. The join comes before the port
  // is reset because Read uses port_ without a lock.
  stopping_ = true;
  port_->WakeReader();
  reader_.join();
  behind_ += port_->TakeTroubles();
  if (port_->TooLong() > 0) closed_.lastTooLong = port_->LastTooLong();
  closed_.tooLong += port_->TooLong();
  port_.reset();
  queue_.Clear();
}

void JackInput::Read() {
  while (!stopping_) {
    while (std::optional<std::vector<uint8_t>> message = port_->Take()) Deliver(std::move(*message));
    behind_ += port_->TakeTroubles();
    if (port_->Lost()) {
      // The owner sees it at its next look; nothing more will come.
      std::lock_guard lock(notifyMutex_);
      // The exchange lets one call through until NotificationTaken, though a lost port comes by
      // here at every tick. notify_ runs under notifyMutex_ on the reader's thread, so it must
      // call neither SetNotify nor Close.
      if (notify_ && !notified_.exchange(true)) notify_();
    }
    port_->WaitForArrival(std::chrono::steady_clock::now() + kReaderTick);
  }
}

void JackInput::Deliver(std::vector<uint8_t> message) {
  if (!started_.load() || message.empty() || message[0] != kSysExStart) return;
  // Heard before queueing, so the sender gets its answer even when the queue does not take the
  // event.
  if (answers_) answers_->Hear(message.data(), message.size(), channel_.load());
  MidiEvent event;
  event.status = kSysExStart;
  event.timeMs = static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - openedAt_).count());
  event.bytes = std::move(message);
  if (!queue_.Push(std::move(event))) return;
  std::lock_guard lock(notifyMutex_);
  if (notify_ && !notified_.exchange(true)) notify_();
}

InputLosses JackInput::Losses() const {
  InputLosses losses = closed_;
  // Replaces the copied value, as both counters already span connections. Too long messages are
  // added instead: 2 from closed connections and 1 on the open port give 3.
  losses.fellBehind = queue_.Dropped() + behind_.load();
  if (port_ && port_->TooLong() > 0) {
    losses.tooLong += port_->TooLong();
    losses.lastTooLong = port_->LastTooLong();
  }
  return losses;
}

MidiEvent JackInput::TakeEvent() {
  MidiEvent event;
  queue_.Pop(event);
  return event;
}

void JackInput::SetNotify(std::function<void()> notify) {
  std::lock_guard lock(notifyMutex_);
  notify_ = std::move(notify);
}

JackOutput::JackOutput(JackSession& session, InstrumentAnswers& answers, Pacing pacing)
    : PacedOutput(answers, pacing), session_(session) {}

JackOutput::~JackOutput() { Close(); }

std::optional<PacedSender::Wire> JackOutput::OpenWire(const std::string& device, std::string&) {
  port_ = session_.OpenOutput("Out", device);
  // On the sender thread: nothing is counted as sent that no port took.
  return [port = port_, device](const std::vector<uint8_t>& message) {
    for (;;) {
      if (port->Lost())
        throw DeviceGoneError(port->ServerGone() ? "The JACK server has stopped."
                                                 : "The MIDI output device \"" + device + "\" is gone.");
      if (port->Put(message.data(), message.size())) return;
      std::this_thread::sleep_for(kRoomWait);
    }
  };
}

}  // namespace vexmora
