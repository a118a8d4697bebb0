#pragma once
// The two MIDI ports as the window uses them. The program runs on RtMidi ports; unit tests
// use recording fakes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
  // The number of input devices, taken when the port was created.
  virtual int DeviceCount() const = 0;
  // Only while closed; DeviceOpenChangeError, InvalidDeviceError.
  virtual void SetDeviceID(int id) = 0;
  virtual int DeviceID() const = 0;
  virtual std::string ProductName() const = 0;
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
  // The receiver took the notification and is about to drain: the next event notifies again.
  virtual void NotificationTaken() {}
};

// Counters of the output's paced queue, for the MIDI page.
struct OutputStats {
  size_t waiting = 0;
  uint64_t sent = 0;
  uint64_t failed = 0;
  uint64_t completed = 0;
  uint64_t loadErrors = 0;
  uint64_t formatErrors = 0;
};

class MidiOutputPort : public SysExSender {
 public:
  // The number of output devices now.
  virtual int DeviceCount() const = 0;
  // Only while closed; -1 or an index below DeviceCount().
  virtual void SetDeviceID(int id) = 0;
  virtual std::string ProductName() const = 0;
  virtual bool Open() = 0;
  virtual std::string OpenError() const = 0;
  // Sends what is queued first (for a while); returns how many messages were dropped.
  virtual size_t Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual OutputStats Stats() const = 0;
};

}  // namespace vexmora
