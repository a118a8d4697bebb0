/*
 * One worker thread, in Run, turns received messages and queued commands into reactions and sends
 * their messages when due. Other threads reach it through commands_, closing_ and stop_ under the
 * mutex, then post the wake to end its wait. A pass collects these, lets Guarded and Act sort the
 * answers into due_ by time, and has DeliverDue hand over what is due and say when to look again.
 * Once going away, the worker takes on no new work, empties due_, closes the ports and sets
 * ended_.
 */
#include "StandInPorts.h"

#include <algorithm>

#include "MidiErrors.h"
#include "PortSystem.h"

namespace vexmora {
namespace {

using Clock = std::chrono::steady_clock;
// How soon the worker looks again at a port that had no room or has not drained yet.
constexpr std::chrono::milliseconds kRetry{2};

// A null from JACK leads on to ALSA; an exception from JACK is outside the try and reaches the
// caller unchanged.
std::unique_ptr<PortSystem> OpenPorts(const std::string& clientName, Wake& wake) {
  if (auto jack = OpenJackPorts(clientName, wake)) return jack;
  try {
    return OpenAlsaPorts(clientName, wake);
  } catch (const NoVirtualPortsError&) {
    // Caught ahead of its base class, so it keeps its type instead of being rewrapped below.
    throw;
  } catch (const MidiSystemError& e) {
    throw MidiSystemError(std::string("No JACK server answers, and the ALSA sequencer cannot be opened: ") + e.what());
  }
}

}  // namespace

StandInPorts::StandInPorts(const std::string& clientName, ReceiveFunction receive, LogFunction log, SentFunction sent)
    : receive_(std::move(receive)),
      log_(std::move(log)),
      sent_(std::move(sent)),
      ports_(OpenPorts(clientName, wake_)),
      systemName_(ports_->SystemName()),
      inPortName_(ports_->InPortName()),
      outPortName_(ports_->OutPortName()) {}

StandInPorts::~StandInPorts() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.Post();
  // The worker uses ports_ without a lock, so it must have ended before they are reset. Messages
  // still in due_ are dropped here; Close is what lets them out.
  if (worker_.joinable()) worker_.join();
  ports_.reset();
}

void StandInPorts::Start() {
  if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
}

void StandInPorts::Command(std::function<Reaction()> command) {
  {
    std::lock_guard lock(mutex_);
    commands_.push_back(std::move(command));
  }
  wake_.Post();
}

void StandInPorts::Close(std::chrono::milliseconds limit) {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.Post();
  const Clock::time_point end = Clock::now() + limit;
  while (ended_ == End::Running && worker_.joinable() && Clock::now() < end) std::this_thread::sleep_for(kRetry);
}

void StandInPorts::Run() {
  std::optional<Clock::time_point> next;
  for (;;) {
    wake_.Wait(next);
    std::vector<std::function<Reaction()>> commands;
    bool closing = false;
    {
      std::lock_guard lock(mutex_);
      if (stop_) return;
      // Swapped out so that commands run without the mutex: one that calls Command itself would
      // otherwise deadlock.
      commands.swap(commands_);
      closing = closing_;
    }
    if (ports_->SystemGone()) {
      Log({"-- the MIDI system went away; the stand-in ends"});
      ended_ = End::SystemGone;
      return;
    }
    Log(ports_->TakeTroubles());
    const Clock::time_point now = Clock::now();
    // A device that has gone away hears nothing more.
    while (std::optional<ReceivedMessage> message = ports_->TakeReceived())
      if (!goingAway_)
        Guarded([&] { return receive_(message->bytes.data(), message->bytes.size(), message->at); }, now);
    for (const auto& command : commands)
      if (!goingAway_) Guarded(command, now);
    // Looked at after the commands have run, so those queued before Close still get their
    // reactions sent.
    if (closing && !goingAway_) {
      goingAway_ = true;
      ending_ = End::Quit;
    }
    next = DeliverDue();
    if (goingAway_) {
      if (due_.empty() && ports_->Drained()) {
        // The ports go before ended_ is set, so whoever sees the end finds them already closed.
        ports_.reset();
        ended_ = ending_;
        return;
      }
      if (!next) next = Clock::now() + kRetry;
    }
  }
}

void StandInPorts::Guarded(const std::function<Reaction()>& react, Clock::time_point now) {
  try {
    Act(react(), now);
  } catch (const std::exception& e) {
    log_(e.what());
  }
}

void StandInPorts::Act(const Reaction& reaction, Clock::time_point now) {
  Log(reaction.log);
  for (const Outgoing& out : reaction.send) {
    // Delays count from the start of the pass: after delays of 50 ms and 0 ms in one reaction, the
    // second message leaves first.
    const Clock::time_point at = now + out.delay;
    // After every message due at the same time or earlier: the order of sending is kept.
    auto place =
        std::upper_bound(due_.begin(), due_.end(), at, [](Clock::time_point t, const Due& d) { return t < d.at; });
    due_.insert(place, Due{at, out.bytes});
  }
  if ((reaction.goneAway || reaction.quit) && !goingAway_) {
    goingAway_ = true;
    ending_ = reaction.quit ? End::Quit : End::GoneAway;
  }
}

std::optional<Clock::time_point> StandInPorts::DeliverDue() {
  const Clock::time_point now = Clock::now();
  size_t delivered = 0;
  while (delivered < due_.size() && due_[delivered].at <= now) {
    // A refused message stays at the front and holds back the later ones, which keeps their order;
    // the return below then asks for another try after kRetry.
    if (!ports_->Deliver(due_[delivered].bytes)) break;
    if (sent_) sent_(due_[delivered].bytes, Clock::now());
    ++delivered;
  }
  due_.erase(due_.begin(), due_.begin() + static_cast<std::ptrdiff_t>(delivered));
  if (due_.empty()) return std::nullopt;
  return due_.front().at <= now ? now + kRetry : due_.front().at;
}

void StandInPorts::Log(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) log_(line);
}

}  // namespace vexmora
