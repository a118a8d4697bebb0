#pragma once
// What the announcements mean for one watched connection: that it broke, said once however
// many announcements one device's going brings, and that the device came back, known by its
// client's and port's names since ALSA gives a returning device new numbers.

#include <optional>
#include <string>
#include <vector>

#include "AlsaAnnounceNews.h"
#include "AlsaOwnPort.h"

namespace vexmora {

// The names a sequencer port shows: its client's and its own.
struct AlsaPortNames {
  std::string client;
  std::string port;
  friend bool operator==(const AlsaPortNames&, const AlsaPortNames&) = default;
};

// What the sequencer says of a watched connection when asked directly: the names at the
// device's address (none when no port is there) and whether the subscription is there.
struct ConnectionLookup {
  std::optional<AlsaPortNames> deviceNames;
  bool subscribed = false;
};

// The address RtMidi puts at the end of an ALSA port's name ("Triton:MIDI In 128:0"), if any.
std::optional<AlsaAddress> AddressInPortName(const std::string& rtmidiName);

// A port subscribed to a device's port, as the sequencer names it, with its client's process.
struct AlsaSubscriber {
  AlsaAddress address;
  AlsaPortNames names;
  int pid = -1;
};

// Which of the device port's subscribers is the program's own port: of this process (`pid`)
// and of its names. Of several such (a connection opened again before the old client has
// closed), the newest client, which ALSA numbers highest.
std::optional<AlsaAddress> ChooseOwnEnd(const std::vector<AlsaSubscriber>& subscribers, const AlsaOwnPort& own,
                                        int pid);

class AlsaConnectionWatch {
 public:
  enum class Verdict { Nothing, Broke, Back };

  explicit AlsaConnectionWatch(WatchedConnection watched) : watched_(watched) {}

  // What the sequencer says now, asked when the watch starts (the device's names to know it
  // again by) and after announcements were lost: the connection broke when the device's port
  // is gone or another one, or the subscription is.
  Verdict Check(const ConnectionLookup& now);
  // An announcement; `startedNames` are the names of the port that started (PortStarted news).
  // Once broken, the device is back when a port of its names starts: Back says where it is
  // (`Returned`), and the watch says nothing more.
  Verdict Hear(const AnnounceNews& news, const std::optional<AlsaPortNames>& startedNames = std::nullopt);

  // Whether Check has been called.
  bool Checked() const { return state_ != State::Unchecked; }
  bool Broken() const { return state_ == State::Broken; }
  // Whether Hear wants the names of the ports that start.
  bool WaitsForDevice() const { return state_ == State::Broken && deviceNames_.has_value(); }
  // Where the device came back, after Back.
  AlsaAddress Returned() const { return returned_; }
  const WatchedConnection& Watched() const { return watched_; }

 private:
  enum class State { Unchecked, Connected, Broken, Done };

  WatchedConnection watched_;
  State state_ = State::Unchecked;
  std::optional<AlsaPortNames> deviceNames_;
  AlsaAddress returned_;
};

}  // namespace vexmora
