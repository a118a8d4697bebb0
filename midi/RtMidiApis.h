#pragma once
// The MIDI systems RtMidi can reach here: on Linux the ALSA sequencer where it exists and
// JACK where a server runs. RtMidi's default constructor gives up when ALSA is missing, so
// every system is tried on its own.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <RtMidi.h>

namespace vexmora {

// The program's own client name; its ports are left out of the device lists.
inline constexpr const char* kMidiClientName = "Vexmora Editor";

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

template <typename Port>
struct ApiPort {
  RtMidi::Api api = RtMidi::UNSPECIFIED;
  // Declared first so that it outlives the port, which may report while it shuts down.
  std::unique_ptr<RtMidiErrorLog> errors;
  std::unique_ptr<Port> midi;
};

// One RtMidi object per system that could be opened, in RtMidi's order of systems.
std::vector<ApiPort<RtMidiIn>> OpenInputApis(const std::string& clientName);
std::vector<ApiPort<RtMidiOut>> OpenOutputApis(const std::string& clientName);

// A device as the lists show it: which system, and its name there.
struct MidiDeviceRef {
  RtMidi::Api api = RtMidi::UNSPECIFIED;
  std::string name;
};

// The ports of every system, in order, without the program's own.
template <typename Port>
std::vector<MidiDeviceRef> ListDevices(const std::vector<ApiPort<Port>>& apis, const std::string& clientName);

// The current port number of a device by its name, or -1 when it is gone.
template <typename Port>
int FindPort(Port& midi, const std::string& name);

// A fresh RtMidi object of one system for opening a port, so that a server that was
// restarted since the list was made is reached anew. Throws MidiSystemError.
template <typename Port>
ApiPort<Port> OpenApi(RtMidi::Api api, const std::string& clientName);

}  // namespace vexmora
