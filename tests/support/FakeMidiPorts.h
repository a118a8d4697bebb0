#pragma once
// MIDI ports for window tests: named devices, an output that records what it is given, and
// an input whose events the test queues. Devices plugged in or out reach a port's list when
// it is refreshed, as with the real ports.

#include <deque>
#include <optional>
#include <utility>

#include "DeviceInquiry.h"
#include "MidiErrors.h"
#include "MidiPorts.h"

namespace vexmora::test {

class FakeMidiInput : public MidiInputPort {
 public:
  std::vector<std::string> devices;                 // the port's list
  std::optional<std::vector<std::string>> plugged;  // the system's devices since they changed
  int refreshes = 0;
  bool failOpen = false;
  int opens = 0, closes = 0;
  std::deque<MidiEvent> events;
  std::function<void()> notify;

  int DeviceCount() const override { return static_cast<int>(devices.size()); }
  void RefreshDevices() override {
    if (open_) throw DeviceOpenChangeError();
    ++refreshes;
    if (plugged) devices = *plugged;
    id_ = 0;
  }
  void SetDeviceID(int id) override {
    if (open_) throw DeviceOpenChangeError();
    if (static_cast<unsigned>(static_cast<uint16_t>(id)) >= devices.size()) throw InvalidDeviceError();
    id_ = id;
  }
  int DeviceID() const override { return id_; }
  std::string ProductName() const override { return devices.empty() ? "" : devices[id_]; }
  bool Open() override {
    if (failOpen) return false;
    ++opens;
    return open_ = true;
  }
  std::string OpenError() const override { return "input device busy"; }
  void Start() override {}
  void Close() override {
    if (open_) ++closes;
    open_ = false;
  }
  bool IsOpen() const override { return open_; }
  size_t WaitingCount() const override { return events.size(); }
  MidiEvent TakeEvent() override {
    MidiEvent e = events.front();
    events.pop_front();
    return e;
  }
  void SetNotify(std::function<void()> n) override { notify = std::move(n); }
  void SetChannel(int c) override { channel = c; }
  int channel = 1;

  void Receive(std::vector<uint8_t> bytes) {
    MidiEvent e;
    e.status = 0xF0;
    e.bytes = std::move(bytes);
    events.push_back(std::move(e));
    if (notify) notify();
  }

 private:
  int id_ = 0;
  bool open_ = false;
};

class FakeMidiOutput : public MidiOutputPort {
 public:
  std::vector<std::string> devices;                 // the port's list
  std::optional<std::vector<std::string>> plugged;  // the system's devices since they changed
  int refreshes = 0;
  bool failOpen = false;
  int opens = 0, closes = 0;
  std::vector<std::vector<uint8_t>> sent;
  size_t waiting = 0;  // what Stats() says is still queued; closing drops it
  OutputPace pace = OutputPace::Cable;
  std::optional<SendFailure> failure;  // what the next TakeFailure() reports
  std::vector<Refusal> refusals;       // what the next TakeRefusals() reports

  int DeviceCount() const override { return static_cast<int>(devices.size()); }
  void RefreshDevices() override {
    if (open_) throw DeviceOpenChangeError();
    ++refreshes;
    if (plugged) devices = *plugged;
  }
  void SetDeviceID(int id) override {
    if (open_) throw DeviceOpenChangeError();
    if (id != -1 && (id < 0 || id >= DeviceCount())) throw InvalidDeviceError();
    id_ = id;
  }
  std::string ProductName() const override { return id_ >= 0 && id_ < DeviceCount() ? devices[id_] : ""; }
  bool Open() override {
    if (failOpen) return false;
    ++opens;
    return open_ = true;
  }
  std::string OpenError() const override { return "output device busy"; }
  size_t Close() override {
    if (!open_) return 0;
    ++closes;
    open_ = false;
    return std::exchange(waiting, 0);
  }
  bool IsOpen() const override { return open_; }
  OutputStats Stats() const override {
    OutputStats s;
    s.sent = sent.size();
    s.waiting = waiting;
    s.pace = pace;
    return s;
  }
  std::optional<SendFailure> TakeFailure() override { return std::exchange(failure, std::nullopt); }
  std::vector<Refusal> TakeRefusals() override { return std::exchange(refusals, {}); }
  void SendSysEx(const uint8_t* bytes, size_t length) override {
    if (!open_) throw MidiSystemError("The MIDI output device is not open.");
    sent.emplace_back(bytes, bytes + length);
  }

 private:
  int id_ = 0;
  bool open_ = false;
};

// An inquiry whose answers the test gives: Answer() calls the last run's `done` as the
// inquiry's thread would.
class FakeDeviceInquiry : public DeviceInquiry {
 public:
  std::vector<std::string> skipped;  // what each run was told to leave out
  int cancels = 0;

  void Start(const std::string& skip, Done done) override {
    skipped.push_back(skip);
    done_ = std::move(done);
  }
  void Cancel() override {
    ++cancels;
    done_ = nullptr;
  }
  bool Running() const { return static_cast<bool>(done_); }
  void Answer(std::vector<FoundInstrument> found) {
    if (Done done = std::exchange(done_, nullptr)) done(std::move(found));
  }

 private:
  Done done_;
};

}  // namespace vexmora::test
