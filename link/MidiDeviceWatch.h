#pragma once
// Hears MIDI devices come and go, so that the device list can follow them. The program
// watches the MIDI systems themselves; window tests use a fake that the test sets off.

#include <functional>

namespace vexmora {

class MidiDeviceWatch {
 public:
  virtual ~MidiDeviceWatch() = default;
  // `notify` is called on the watch's own thread after devices appeared or went, as often as
  // the system tells, a burst of calls for one device; the receiver posts to its own thread.
  // Once SetNotify returns, the function it replaced is not called any more.
  virtual void SetNotify(std::function<void()> notify) = 0;
};

}  // namespace vexmora
