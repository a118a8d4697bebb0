#pragma once
// The ports of several MIDI systems as one pair: the device lists of all, in the order given,
// and a device opened on the system that listed it. The program joins its own JACK client's
// ports with RtMidi's (the ALSA sequencer, Windows, macOS), so that a device of either is
// there whichever runs, and a JACK server started later is found by the client's own search.

#include <optional>
#include <string>
#include <vector>

#include "DeviceInquiry.h"
#include "MidiDeviceWatch.h"
#include "MidiPorts.h"

namespace vexmora {

// Which system each device of the last listing is on: a name two systems list is the first's.
class DeviceSystems {
 public:
  void Listed(size_t system, const std::vector<std::string>& devices);
  void Clear() { names_.clear(); }
  std::optional<size_t> Of(const std::string& device) const;

 private:
  std::vector<std::pair<std::string, size_t>> names_;
};

class JoinedInput : public MidiInputPort {
 public:
  // At least one system; each outlives this port.
  explicit JoinedInput(std::vector<MidiInputPort*> systems);

  std::vector<std::string> ListDevices() override;
  void SetDevice(const std::string& port) override;
  std::string Device() const override { return device_; }
  // Opens the device on the system that lists it; one that none lists is not available.
  bool Open() override;
  std::string OpenError() const override { return openError_; }
  void Start() override { active_->Start(); }
  void Close() override { active_->Close(); }
  bool IsOpen() const override { return active_->IsOpen(); }
  size_t WaitingCount() const override { return active_->WaitingCount(); }
  MidiEvent TakeEvent() override { return active_->TakeEvent(); }
  void SetNotify(std::function<void()> notify) override;
  void SetChannel(int channel) override;
  void NotificationTaken() override;
  bool ConnectionLost() const override { return active_->ConnectionLost(); }
  // What every system's port dropped, the last too long message the open one's.
  InputLosses Losses() const override;
  // The system that listed `device` last.
  std::optional<size_t> SystemOf(const std::string& device) const { return systemOf_.Of(device); }

 private:
  std::vector<MidiInputPort*> systems_;
  MidiInputPort* active_;  // the port of the system opened last; closed ones answer as closed
  DeviceSystems systemOf_;
  std::string device_;
  std::string openError_;
};

class JoinedOutput : public MidiOutputPort {
 public:
  explicit JoinedOutput(std::vector<MidiOutputPort*> systems);

  std::vector<std::string> ListDevices() override;
  void SetDevice(const std::string& port) override;
  std::string Device() const override { return device_; }
  bool Open() override;
  std::string OpenError() const override { return openError_; }
  size_t Close() override { return active_->Close(); }
  size_t CloseAfter(const std::vector<std::vector<uint8_t>>& last) override { return active_->CloseAfter(last); }
  bool IsOpen() const override { return active_->IsOpen(); }
  // The open one's queue and pace; sent and failed counted over every system's port.
  OutputStats Stats() const override;
  std::optional<SendFailure> TakeFailure() override;
  bool ConnectionLost() const override { return active_->ConnectionLost(); }
  std::vector<Refusal> TakeRefusals() override;
  void SendSysEx(const uint8_t* bytes, size_t length) override { active_->SendSysEx(bytes, length); }
  std::optional<size_t> SystemOf(const std::string& device) const { return systemOf_.Of(device); }

 private:
  std::vector<MidiOutputPort*> systems_;
  MidiOutputPort* active_;
  DeviceSystems systemOf_;
  std::string device_;
  std::string openError_;
};

// The watches of several systems as one.
class JoinedWatch : public MidiDeviceWatch {
 public:
  explicit JoinedWatch(std::vector<MidiDeviceWatch*> watches) : watches_(std::move(watches)) {}
  void SetNotify(std::function<void()> notify) override {
    for (MidiDeviceWatch* w : watches_) w->SetNotify(notify);
  }

 private:
  std::vector<MidiDeviceWatch*> watches_;
};

}  // namespace vexmora
