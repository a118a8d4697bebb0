#pragma once
// The MIDI systems RtMidi can reach here: on Linux the ALSA sequencer where it exists, and
// JACK where a server runs when asked to; Windows' and macOS' own. RtMidi's default
// constructor gives up when ALSA is missing, so every system is tried on its own.

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <RtMidi.h>

#include "BackgroundClosing.h"

namespace vexmora {

// The program's own client name; its ports are left out of the device lists.
inline constexpr const char* kMidiClientName = "Vexmora Editor";

// Whether RtMidi is asked for JACK too. The program reaches JACK through a client of its own:
// RtMidi's JACK output frees its buffer before it closes its client, and its objects crash
// once their server went (see ApiPort), so the program leaves JACK out. The tests of this
// layer take it in: JACK is the one MIDI system the test machines have.
enum class RtMidiJack { Leave, Take };

// The last error or warning RtMidi reported for one port object. With an error callback
// set RtMidi throws nothing after construction, so failures are read from here.
class RtMidiErrorLog {
 public:
  void Record(const std::string& text);
  // The text recorded since the last Take, or empty.
  std::string Take();

 private:
  std::mutex mutex_;
  std::string last_;
};

// When the JACK server goes away, the next client that libjack opens makes it free the old
// clients behind RtMidi's back; touching or destroying their RtMidi objects then crashes. So
// the objects of an earlier server are left alone: counted by server generation, and leaked.
int JackGeneration();
// Says the JACK server of the current generation is gone.
void JackServerGone();
// Keeps an object of a gone server for the rest of the run, unreleased and untouched.
void KeepAbandoned(std::shared_ptr<void> object);

// RtMidi's JACK output frees its buffer before it closes its client, and closing its port
// waits for the end of one process callback, not for the next one not to begin: a callback
// that began just before the port closed may still be reading the buffer. So a JACK output
// is destroyed only this long after its port closed, when any such callback has ended.
inline constexpr std::chrono::milliseconds kJackOutputSettle{100};
// Closes a JACK output's open port, then sleeps until kJackOutputSettle after it closed
// (`closedAt`, or now when it closes it here). An output never closed is not waited for.
void SettleJackOutput(RtMidiOut& midi, std::chrono::steady_clock::time_point closedAt);

template <typename Port>
struct ApiPort {
  RtMidi::Api api = RtMidi::UNSPECIFIED;
  // Declared first so that it outlives the port, which may report while it shuts down.
  std::unique_ptr<RtMidiErrorLog> errors;
  std::unique_ptr<Port> midi;
  int generation = JackGeneration();
  std::chrono::steady_clock::time_point closedAt;  // when ClosePort last closed it

  ApiPort() = default;
  ApiPort(RtMidi::Api a, std::unique_ptr<RtMidiErrorLog> e, std::unique_ptr<Port> m)
      : api(a), errors(std::move(e)), midi(std::move(m)) {}
  ApiPort(ApiPort&&) = default;
  ApiPort& operator=(ApiPort&& other) {
    Let();
    api = other.api;
    errors = std::move(other.errors);
    midi = std::move(other.midi);
    generation = other.generation;
    closedAt = other.closedAt;
    return *this;
  }
  ~ApiPort() { Let(); }
  // An object of a JACK server that is gone must not be touched again.
  bool Stale() const { return api == RtMidi::UNIX_JACK && generation != JackGeneration(); }
  // Closes the port, unless it belongs to a gone server.
  void ClosePort() {
    if (!midi || Stale()) return;
    midi->closePort();
    closedAt = std::chrono::steady_clock::now();
  }

 private:
  // Lets the object go: destroyed, settled first for a JACK output, or kept when stale.
  void Let() {
    if (Stale()) {
      // Held without a deleter: never destroyed, and still reachable for leak checkers.
      if (midi) KeepAbandoned(std::shared_ptr<void>(midi.release(), [](void*) {}));
      if (errors) KeepAbandoned(std::shared_ptr<void>(errors.release(), [](void*) {}));
      return;
    }
    if constexpr (std::is_same_v<Port, RtMidiOut>) {
      if (midi && api == RtMidi::UNIX_JACK) {
        if (midi->isPortOpen()) ClosePort();
        SettleJackOutput(*midi, closedAt);
      }
    }
    midi.reset();
  }
};

// A device as the lists show it: which system, and its name there.
struct MidiDeviceRef {
  RtMidi::Api api = RtMidi::UNSPECIFIED;
  std::string name;
};

// The ports of every system, in order, without the program's own.
template <typename Port>
std::vector<MidiDeviceRef> ListDevices(const std::vector<ApiPort<Port>>& apis, const std::string& clientName);

// The devices of every system, through RtMidi objects kept for listing: opening a JACK client
// takes some 40 ms, listing through one that is there well under one. They are made once;
// with JACK, again when its server went away and while none could be reached (one may run
// by now).
template <typename Port>
class DeviceLister {
 public:
  DeviceLister(std::string clientName, RtMidiJack jack) : clientName_(std::move(clientName)), jack_(jack) {}
  // Hands the objects to the background closing, as the ports' are: a stalled JACK server
  // holds closing a client for as long as it stalls. Whoever ends the program waits for that
  // closing (WaitForClosing), or JACK keeps clients that are gone.
  void Release();
  ~DeviceLister() { Release(); }
  DeviceLister(const DeviceLister&) = delete;
  DeviceLister& operator=(const DeviceLister&) = delete;
  std::vector<MidiDeviceRef> List();

 private:
  const std::string clientName_;
  const RtMidiJack jack_;
  bool opened_ = false;
  std::vector<ApiPort<Port>> apis_;
};

// The names of the devices, in order.
std::vector<std::string> DeviceNames(const std::vector<MidiDeviceRef>& devices);
// The device of that name among them, if it is there.
std::optional<MidiDeviceRef> FindDevice(const std::vector<MidiDeviceRef>& devices, const std::string& name);

// The current port number of a device by its name, or -1 when it is gone.
template <typename Port>
int FindPort(Port& midi, const std::string& name);

// A fresh RtMidi object of one system for opening a port, so that a server that was
// restarted since the list was made is reached anew. Throws MidiSystemError.
template <typename Port>
ApiPort<Port> OpenApi(RtMidi::Api api, const std::string& clientName);

}  // namespace vexmora
