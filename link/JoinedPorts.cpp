/*
 * Makes the ports of several systems act as one input and one output. Listing fills a
 * DeviceSystems map, Open looks the chosen device up there and makes that system's port the active
 * one, and calls about the open connection then go to it. Settings are passed on to every port,
 * and losses, counters, failures and refusals are gathered from all of them.
 */
#include "JoinedPorts.h"

#include <algorithm>

#include "MidiErrors.h"

namespace vexmora {

void DeviceSystems::Listed(size_t system, const std::vector<std::string>& devices) {
  for (const std::string& d : devices) names_.emplace_back(d, system);
}

// The search runs in listing order, which is what gives a shared name to the first system: with
// ("A", 0) and ("A", 1) stored, "A" is on 0.
std::optional<size_t> DeviceSystems::Of(const std::string& device) const {
  for (const auto& [name, system] : names_)
    if (name == device) return system;
  return std::nullopt;
}

namespace {

// Every system's list in turn, noting where each device is.
template <typename Port>
std::vector<std::string> ListAll(const std::vector<Port*>& systems, DeviceSystems& of) {
  of.Clear();
  std::vector<std::string> all;
  for (size_t s = 0; s < systems.size(); ++s) {
    std::vector<std::string> devices = systems[s]->ListDevices();
    of.Listed(s, devices);
    all.insert(all.end(), devices.begin(), devices.end());
  }
  return all;
}

// The system to open `device` on: where it was listed, or where it is now; none when it is
// nowhere, which `error` then says in the words every system's port uses.
template <typename Port>
Port* SystemToOpen(const std::vector<Port*>& systems, DeviceSystems& of, const std::string& device,
                   const char* direction, std::string& error) {
  if (device.empty()) {
    error = std::string("There is no MIDI ") + direction + " device to open.";
    return nullptr;
  }
  // The last listing is tried first. Only a device missing from it causes a new listing, which
  // replaces the map, so one plugged in since is still found.
  std::optional<size_t> s = of.Of(device);
  if (!s) {
    ListAll(systems, of);
    s = of.Of(device);
  }
  if (!s) {
    error = std::string("The MIDI ") + direction + " device \"" + device + "\" is not available.";
    return nullptr;
  }
  return systems[*s];
}

template <typename Port>
bool OpenOn(Port*& active, const std::vector<Port*>& systems, DeviceSystems& of, const std::string& device,
            const char* direction, std::string& error) {
  Port* system = SystemToOpen(systems, of, device, direction, error);
  if (!system) return false;
  // Reached only while the previous active port is closed, as both Open methods return early
  // otherwise. A device found nowhere leaves `active` as it was; one that fails to open still
  // becomes active.
  active = system;
  active->SetDevice(device);
  const bool opened = active->Open();
  error = opened ? std::string() : active->OpenError();
  return opened;
}

}  // namespace

// Reads the member, since the parameter has been moved from by then; this relies on `systems_`
// being declared before `active_`. at(0) throws if there is no system.
JoinedInput::JoinedInput(std::vector<MidiInputPort*> systems) : systems_(std::move(systems)), active_(systems_.at(0)) {}

std::vector<std::string> JoinedInput::ListDevices() { return ListAll(systems_, systemOf_); }

void JoinedInput::SetDevice(const std::string& port) {
  if (IsOpen()) throw DeviceOpenChangeError();
  // Only remembered here; the system's port gets the name in Open, once it is known which system
  // that is.
  device_ = port;
}

bool JoinedInput::Open() {
  if (IsOpen()) return true;
  return OpenOn(active_, systems_, systemOf_, device_, "input", openError_);
}

void JoinedInput::SetNotify(std::function<void()> notify) {
  // Ports that are not open get it too, so whichever Open picks later already has it.
  for (MidiInputPort* p : systems_) p->SetNotify(notify);
}

void JoinedInput::SetChannel(int channel) {
  for (MidiInputPort* p : systems_) p->SetChannel(channel);
}

void JoinedInput::NotificationTaken() {
  for (MidiInputPort* p : systems_) p->NotificationTaken();
}

InputLosses JoinedInput::Losses() const {
  InputLosses all;
  for (const MidiInputPort* p : systems_) {
    const InputLosses l = p->Losses();
    all.fellBehind += l.fellBehind;
    all.tooLong += l.tooLong;
  }
  // A single message cannot be summed like the counts, so it is the active port's.
  all.lastTooLong = active_->Losses().lastTooLong;
  return all;
}

JoinedOutput::JoinedOutput(std::vector<MidiOutputPort*> systems)
    : systems_(std::move(systems)), active_(systems_.at(0)) {}

std::vector<std::string> JoinedOutput::ListDevices() { return ListAll(systems_, systemOf_); }

void JoinedOutput::SetDevice(const std::string& port) {
  if (IsOpen()) throw DeviceOpenChangeError();
  device_ = port;
}

bool JoinedOutput::Open() {
  if (IsOpen()) return true;
  return OpenOn(active_, systems_, systemOf_, device_, "output", openError_);
}

OutputStats JoinedOutput::Stats() const {
  OutputStats stats = active_->Stats();
  // The copy already holds the active port's counts, and the loop adds that port again. Zeroing
  // first keeps them from counting twice: 5 sent on the active port and 3 on another give 8, not
  // 13.
  stats.sent = stats.failed = stats.replaced = stats.answerTimeouts = 0;
  for (const MidiOutputPort* p : systems_) {
    const OutputStats s = p->Stats();
    stats.sent += s.sent;
    stats.failed += s.failed;
    stats.replaced += s.replaced;
    stats.answerTimeouts += s.answerTimeouts;
  }
  return stats;
}

std::optional<SendFailure> JoinedOutput::TakeFailure() {
  // Hands over one failure a call, in system order; those of later systems stay with their ports
  // until the next call.
  for (MidiOutputPort* p : systems_)
    if (std::optional<SendFailure> f = p->TakeFailure()) return f;
  return std::nullopt;
}

std::vector<Refusal> JoinedOutput::TakeRefusals() {
  std::vector<Refusal> all;
  for (MidiOutputPort* p : systems_) {
    std::vector<Refusal> r = p->TakeRefusals();
    all.insert(all.end(), r.begin(), r.end());
  }
  return all;
}

}  // namespace vexmora
