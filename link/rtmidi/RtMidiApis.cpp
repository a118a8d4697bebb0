/*
 * Opens RtMidi ports on the MIDI systems that work here, lists their devices and finds one again
 * by name. DeviceLister keeps its opened ports between calls and passes them to ListDevices;
 * FindPort turns a listed name back into RtMidi's port number, so both must treat ALSA names
 * alike. RtMidi's errors go into a log held beside each port. A process-wide counter marks when
 * the JACK server went, and objects that must not be destroyed after that are kept until the
 * process ends.
 */
#include "RtMidiApis.h"

#include "MidiDevices.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <thread>
#include <utility>

#include "AlsaQuiet.h"
#include "MidiErrors.h"

namespace vexmora {

namespace {

std::vector<RtMidi::Api> SystemApis(RtMidiJack jack) {
  std::vector<RtMidi::Api> apis;
  RtMidi::getCompiledApi(apis);
  // The dummy API can be constructed but reaches no devices.
  std::erase(apis, RtMidi::RTMIDI_DUMMY);
  if (jack == RtMidiJack::Leave) std::erase(apis, RtMidi::UNIX_JACK);
  // RtMidi would print its failure to make an ALSA client where there is no sequencer.
  if (std::find(apis.begin(), apis.end(), RtMidi::LINUX_ALSA) != apis.end() && !AlsaSequencerOpens())
    std::erase(apis, RtMidi::LINUX_ALSA);
  return apis;
}

// RtMidi reports errors and warnings (a JACK server that is not running, say) here instead
// of printing or throwing them.
void RecordError(RtMidiError::Type, const std::string& text, void* log) {
  static_cast<RtMidiErrorLog*>(log)->Record(text);
}

template <typename Port>
std::vector<ApiPort<Port>> OpenApis(const std::string& clientName, RtMidiJack jack) {
  std::vector<ApiPort<Port>> ports;
  for (RtMidi::Api api : SystemApis(jack)) {
    try {
      auto midi = std::make_unique<Port>(api, clientName);
      auto errors = std::make_unique<RtMidiErrorLog>();
      // RtMidi keeps this raw pointer, so the log must live as long as the port. Being on the
      // heap, it keeps its address when both move into the ApiPort.
      midi->setErrorCallback(&RecordError, errors.get());
      ports.emplace_back(api, std::move(errors), std::move(midi));
    } catch (const RtMidiError&) {
      // This system is not available here.
    }
  }
  return ports;
}

// Compares a prefix: a client name "Vexmora" also claims "Vexmora Editor:out". A port name shorter
// than the client name never matches.
bool IsOwnPort(const std::string& name, const std::string& clientName) {
  return name.compare(0, clientName.size(), clientName) == 0;
}

}  // namespace

namespace {
std::atomic<int> gJackGeneration{0};
}  // namespace

int JackGeneration() { return gJackGeneration.load(); }

// A generation number remembered earlier that differs from the current one means the server went
// in between.
void JackServerGone() { ++gJackGeneration; }

void KeepAbandoned(std::shared_ptr<void> object) {
  static std::mutex mutex;
  // The vector is never deleted, so the destructors of what it holds do not run at program exit
  // either.
  static std::vector<std::shared_ptr<void>>* kept = new std::vector<std::shared_ptr<void>>;
  std::lock_guard lock(mutex);
  kept->push_back(std::move(object));
}

// Waits until kJackOutputSettle has passed since the port closed. A port still open is closed here
// and the wait counts from now; otherwise it counts from closedAt, and a time already past returns
// at once. A default closedAt means there was no close to wait for.
void SettleJackOutput(RtMidiOut& midi, std::chrono::steady_clock::time_point closedAt) {
  if (midi.isPortOpen()) {
    midi.closePort();
    closedAt = std::chrono::steady_clock::now();
  }
  if (closedAt != std::chrono::steady_clock::time_point{}) std::this_thread::sleep_until(closedAt + kJackOutputSettle);
}

void RtMidiErrorLog::Record(const std::string& text) {
  std::lock_guard lock(mutex_);
  last_ = text;
}

std::string RtMidiErrorLog::Take() {
  std::lock_guard lock(mutex_);
  // Taking empties the log, so an error is handed out once; Record overwrites, so only the latest
  // is kept.
  return std::exchange(last_, std::string());
}

template <typename Port>
std::vector<MidiDeviceRef> ListDevices(const std::vector<ApiPort<Port>>& apis, const std::string& clientName) {
  std::vector<MidiDeviceRef> devices;
  for (size_t a = 0; a < apis.size(); ++a) {
    std::vector<std::string> names;
    const unsigned count = apis[a].midi->getPortCount();
    for (unsigned p = 0; p < count; ++p) {
      std::string name = apis[a].midi->getPortName(p);
      if (name.empty() || IsOwnPort(name, clientName)) continue;
      names.push_back(std::move(name));
    }
    if (apis[a].api == RtMidi::LINUX_ALSA) names = WithoutSequencerNumbers(names);
    for (std::string& name : names) devices.push_back({apis[a].api, std::move(name)});
  }
  return devices;
}

template <typename Port>
std::vector<MidiDeviceRef> DeviceLister<Port>::List() {
  bool again = !opened_;
  if (jack_ == RtMidiJack::Take) {
    bool liveJack = false;
    for (const auto& api : apis_) liveJack |= api.api == RtMidi::UNIX_JACK && !api.Stale();
    // With JACK wanted but no live JACK port, each call opens all systems anew, so a server
    // started later is found by the next List.
    again |= !liveJack;
  }
  if (again) {
    apis_ = OpenApis<Port>(clientName_, jack_);
    opened_ = true;
  }
  return ListDevices(apis_, clientName_);
}

template <typename Port>
void DeviceLister<Port>::Release() {
  if (apis_.empty()) return;
  // The shared pointer lets the closure be copied although the ports cannot be. Resetting it
  // destroys them when the closure runs.
  CloseLater([apis = std::make_shared<std::vector<ApiPort<Port>>>(std::move(apis_))]() mutable { apis.reset(); });
}

template class DeviceLister<RtMidiIn>;
template class DeviceLister<RtMidiOut>;

std::vector<std::string> DeviceNames(const std::vector<MidiDeviceRef>& devices) {
  std::vector<std::string> names;
  for (const MidiDeviceRef& d : devices) names.push_back(d.name);
  return names;
}

// The first match wins: of two systems showing the same name, the one listed earlier is taken.
std::optional<MidiDeviceRef> FindDevice(const std::vector<MidiDeviceRef>& devices, const std::string& name) {
  for (const MidiDeviceRef& d : devices)
    if (d.name == name) return d;
  return std::nullopt;
}

template <typename Port>
int FindPort(Port& midi, const std::string& name) {
  std::vector<std::string> names;
  const unsigned count = midi.getPortCount();
  // Nothing is filtered out here, unlike in ListDevices: a name's position is the port number
  // returned, so WithoutSequencerNumbers has to keep count and order.
  for (unsigned p = 0; p < count; ++p) names.push_back(midi.getPortName(p));
  // The lists show ALSA's ports without their numbers.
  if (midi.getCurrentApi() == RtMidi::LINUX_ALSA) names = WithoutSequencerNumbers(names);
  for (size_t p = 0; p < names.size(); ++p)
    if (names[p] == name) return static_cast<int>(p);
  return -1;
}

// Where OpenApis skips a system that fails, this one throws MidiSystemError with RtMidi's text,
// since the caller asked for that system.
template <typename Port>
ApiPort<Port> OpenApi(RtMidi::Api api, const std::string& clientName) {
  try {
    auto midi = std::make_unique<Port>(api, clientName);
    auto errors = std::make_unique<RtMidiErrorLog>();
    midi->setErrorCallback(&RecordError, errors.get());
    return ApiPort<Port>(api, std::move(errors), std::move(midi));
  } catch (const RtMidiError& e) {
    throw MidiSystemError(e.getMessage());
  }
}

// The template bodies are in this source file, so other files can link only against the port types
// instantiated here.
template ApiPort<RtMidiIn> OpenApi(RtMidi::Api, const std::string&);
template ApiPort<RtMidiOut> OpenApi(RtMidi::Api, const std::string&);
template std::vector<MidiDeviceRef> ListDevices(const std::vector<ApiPort<RtMidiIn>>&, const std::string&);
template std::vector<MidiDeviceRef> ListDevices(const std::vector<ApiPort<RtMidiOut>>&, const std::string&);
template int FindPort(RtMidiIn&, const std::string&);
template int FindPort(RtMidiOut&, const std::string&);

}  // namespace vexmora
