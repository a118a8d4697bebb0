#pragma once
// The MIDI input port over RtMidi: System Exclusive only, into a queue of 1024 events that
// the GUI thread drains after a notification. RtMidi joins a long message itself; one longer
// than kLongestSysEx is dropped and counted, not queued.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "DeviceInput.h"
#include "EventQueue.h"
#include "InstrumentAnswers.h"
#include "MidiPorts.h"
#include "RtMidiApis.h"
#include "WatchedAlsaConnection.h"

namespace vexmora {

class RtMidiInput : public DeviceInput {
 public:
  static constexpr size_t kCapacity = 1024;
  static constexpr size_t kSysExBufferSize = 4096;
  static constexpr unsigned kSysExBufferCount = 16;

  // Lists the input devices. `answers` hears the instrument's answers, for the output.
  RtMidiInput(std::string clientName, InstrumentAnswers* answers, RtMidiJack jack);
  ~RtMidiInput() override;

  std::vector<std::string> ListDevices() override;
  void Start() override;
  // Once it returns no message reaches this port; the device itself closes in the background.
  void Close() override;
  // Hands the objects that list the devices to the background closing, at the program's end.
  void ReleaseDevices() { lister_.Release(); }
  // The sequencer's watch, which tells an ALSA connection that broke; none stops watching.
  void WatchConnectionsWith(AlsaAnnounceWatch* watch);
  bool ConnectionLost() const override { return IsOpen() && watched_.Lost(); }
  bool IsOpen() const override { return connection_ != nullptr; }
  size_t WaitingCount() const override { return queue_.Size(); }
  MidiEvent TakeEvent() override;
  void SetNotify(std::function<void()> notify) override;
  void SetChannel(int channel) override { channel_.store(channel); }

  // Events dropped because the queue was full.
  size_t Overflowed() const { return queue_.Dropped(); }
  InputLosses Losses() const override;
  void NotificationTaken() override { notified_.store(false); }

  // RtMidi's callback, on RtMidi's thread: `self` is the port. Public so that a flood of input
  // can be fed in exactly as RtMidi feeds it.
  static void Received(double deltaSeconds, std::vector<unsigned char>* message, void* self);

 private:
  // The open device, and the door through which RtMidi's thread reaches this port.
  struct Connection;

  bool OpenDevice(const std::string& device, std::string& error) override;
  void Receive(double deltaSeconds, const std::vector<unsigned char>& message);

  const std::string clientName_;
  InstrumentAnswers* answers_;
  DeviceLister<RtMidiIn> lister_;
  std::vector<MidiDeviceRef> devices_;  // as last listed: which system each port is on
  std::shared_ptr<Connection> connection_;
  AlsaAnnounceWatch* alsaWatch_ = nullptr;
  WatchedAlsaConnection watched_;
  EventQueue queue_{kCapacity};
  std::mutex notifyMutex_;  // SetNotify on the GUI thread, the call on RtMidi's
  std::function<void()> notify_;
  std::atomic<bool> notified_{false};
  std::atomic<bool> started_{false};
  std::atomic<int> channel_{1};
  std::atomic<uint64_t> tooLong_{0}, lastTooLong_{0};
  double clockMs_ = 0;  // the MIDI thread's, reset under the door's lock before it opens
};

}  // namespace vexmora
