#pragma once
// The two MIDI ports as the window uses them, each opened on a device by its port's full name.
// The program runs on JACK's and RtMidi's ports joined; unit tests use recording fakes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "InputLosses.h"
#include "Refusal.h"
#include "SysExSender.h"

namespace vexmora {

// One received message as the input port hands it over.
struct MidiEvent {
  uint8_t status = 0;  // F0h for System Exclusive
  uint8_t data1 = 0;
  uint8_t data2 = 0;
  uint32_t timeMs = 0;  // since the port was started
  std::vector<uint8_t> bytes;
};

class MidiInputPort {
 public:
  virtual ~MidiInputPort() = default;
  // The ports this port can read from, by their full names, as the system has them now; the
  // program's own are left out.
  virtual std::vector<std::string> ListDevices() = 0;
  // The port to open, by its full name (empty: none). Only while closed; DeviceOpenChangeError.
  virtual void SetDevice(const std::string& port) = 0;
  virtual std::string Device() const = 0;
  // False when the device cannot be opened; OpenError() says why.
  virtual bool Open() = 0;
  virtual std::string OpenError() const = 0;
  virtual void Start() = 0;
  // Closing a closed port does nothing.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual size_t WaitingCount() const = 0;
  // The oldest waiting event; call only while WaitingCount() > 0.
  virtual MidiEvent TakeEvent() = 0;
  // Called from the MIDI thread when events are waiting; the receiver posts to its own thread.
  virtual void SetNotify(std::function<void()> notify) = 0;
  // The instrument's global channel, 1 to 16: only its answers on it are counted.
  virtual void SetChannel(int channel) = 0;
  // The receiver took the notification and is about to drain: the next event notifies again.
  virtual void NotificationTaken() {}
  // Whether the open connection broke (the device's port went, the connection was removed,
  // the MIDI system stopped); known as soon as the system tells, idle or not.
  virtual bool ConnectionLost() const { return false; }
  // What the input dropped so far.
  virtual InputLosses Losses() const { return {}; }
};

// How the output paces its messages now.
enum class OutputPace {
  Cable,    // as fast as the cable carries them: the instrument has not answered (or stopped)
  Answers,  // each message after the instrument's answer to the one before
};

// A run of messages that stopped at a failure of the output.
struct SendFailure {
  std::string reason;       // the port's error
  size_t notSent = 0;       // the message that failed and those dropped after it
  bool deviceGone = false;  // the device or the MIDI system is gone: the connection is over
};

// Counters of the output's paced queue, for the MIDI page. A port may count from its creation
// on or from its opening; the page shows what one connection did (SinceConnecting).
struct OutputStats {
  size_t waiting = 0;
  uint64_t sent = 0;
  uint64_t failed = 0;  // not sent because of a failure: the failed messages and those dropped after them
  // Parameter changes that took a waiting change's place (OutputQueue): neither sent nor failed.
  uint64_t replaced = 0;
  uint64_t completed = 0;
  uint64_t loadErrors = 0;
  uint64_t formatErrors = 0;
  OutputPace pace = OutputPace::Cable;
  uint64_t answerTimeouts = 0;  // waits for an answer that did not come
};

class MidiOutputPort : public SysExSender {
 public:
  // The ports this port can write to, by their full names, as the system has them now; the
  // program's own are left out.
  virtual std::vector<std::string> ListDevices() = 0;
  // The port to open, by its full name (empty: none). Only while closed; DeviceOpenChangeError.
  virtual void SetDevice(const std::string& port) = 0;
  virtual std::string Device() const = 0;
  virtual bool Open() = 0;
  virtual std::string OpenError() const = 0;
  // Drops what is queued, lets the message on the wire finish and closes; returns how many
  // messages were dropped. Returns at once: the device itself is closed in the background.
  virtual size_t Close() = 0;
  // Closes as Close() does, but sends `last` in place of what is queued first (waiting a moment
  // for it), so that the notes sounding end before the port goes.
  virtual size_t CloseAfter(const std::vector<std::vector<uint8_t>>& last) = 0;
  virtual bool IsOpen() const = 0;
  virtual OutputStats Stats() const = 0;
  // The failure of a run since the last call, if any; each failure is taken once. After Close,
  // the failure of the message that was on the wire as it closed, until the next Open.
  virtual std::optional<SendFailure> TakeFailure() = 0;
  // Whether the open connection broke, as for the input.
  virtual bool ConnectionLost() const { return false; }
  // The messages the instrument refused since the last call, each with its answer, and the
  // refused addresses it has taken since; a new connection starts without any.
  virtual std::vector<Refusal> TakeRefusals() = 0;
};

}  // namespace vexmora
