#pragma once
// MIDI ports for window tests: named devices, an output that records what it is given, and
// an input whose events the test queues. Devices plugged in or out reach a port's list when
// it is listed again, as with the real ports.

#include <algorithm>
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

  std::vector<std::string> ListDevices() override {
    ++refreshes;
    if (plugged) devices = *plugged;
    return devices;
  }
  void SetDevice(const std::string& port) override {
    if (open_) throw DeviceOpenChangeError();
    device_ = port;
  }
  std::string Device() const override { return device_; }
  // Opens a listed device only, as the real ports do.
  bool Open() override {
    if (failOpen) return false;
    if (std::find(devices.begin(), devices.end(), device_) == devices.end()) return false;
    ++opens;
    return open_ = true;
  }
  std::string OpenError() const override {
    if (failOpen) return "input device busy";
    if (device_.empty()) return "There is no MIDI input device to open.";
    return "The MIDI input device \"" + device_ + "\" is not available.";
  }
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
  bool ConnectionLost() const override { return open_ && lost; }
  int channel = 1;
  bool lost = false;  // the connection broke
  InputLosses losses;  // what Losses() says the port dropped
  InputLosses Losses() const override { return losses; }

  void Receive(std::vector<uint8_t> bytes) {
    MidiEvent e;
    e.status = 0xF0;
    e.bytes = std::move(bytes);
    events.push_back(std::move(e));
    if (notify) notify();
  }

 private:
  std::string device_;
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
  // With `hold`, what is sent stays queued (counted in `held`) until the test sets `held` to 0.
  bool hold = false;
  size_t held = 0;
  // The other counters of Stats(), as a port counts them from its creation on.
  uint64_t failed = 0, completed = 0, loadErrors = 0, formatErrors = 0;
  OutputPace pace = OutputPace::Cable;
  std::optional<SendFailure> failure;  // what the next TakeFailure() reports
  std::vector<Refusal> refusals;       // what the next TakeRefusals() reports

  std::vector<std::string> ListDevices() override {
    ++refreshes;
    if (plugged) devices = *plugged;
    return devices;
  }
  void SetDevice(const std::string& port) override {
    if (open_) throw DeviceOpenChangeError();
    device_ = port;
  }
  std::string Device() const override { return device_; }
  // Opens a listed device only, as the real ports do.
  bool Open() override {
    if (failOpen) return false;
    if (std::find(devices.begin(), devices.end(), device_) == devices.end()) return false;
    ++opens;
    return open_ = true;
  }
  std::string OpenError() const override {
    if (failOpen) return "output device busy";
    if (device_.empty()) return "There is no MIDI output device to open.";
    return "The MIDI output device \"" + device_ + "\" is not available.";
  }
  size_t Close() override {
    if (!open_) return 0;
    ++closes;
    open_ = false;
    return std::exchange(waiting, 0) + std::exchange(held, 0);
  }
  // The last messages go out whole, in place of what waits.
  size_t CloseAfter(const std::vector<std::vector<uint8_t>>& last) override {
    if (!open_) return 0;
    const size_t dropped = std::exchange(waiting, 0) + std::exchange(held, 0);
    sent.insert(sent.end(), last.begin(), last.end());
    return dropped + Close();
  }
  bool IsOpen() const override { return open_; }
  OutputStats Stats() const override {
    OutputStats s;
    s.sent = sent.size() - held;
    s.waiting = waiting + held;
    s.failed = failed;
    s.completed = completed;
    s.loadErrors = loadErrors;
    s.formatErrors = formatErrors;
    s.pace = pace;
    return s;
  }
  bool ConnectionLost() const override { return open_ && lost; }
  bool lost = false;  // the connection broke
  std::optional<SendFailure> TakeFailure() override { return std::exchange(failure, std::nullopt); }
  std::vector<Refusal> TakeRefusals() override { return std::exchange(refusals, {}); }
  void SendSysEx(const uint8_t* bytes, size_t length) override {
    if (!open_) throw MidiSystemError("The MIDI output device is not open.");
    sent.emplace_back(bytes, bytes + length);
    if (hold) ++held;
  }

 private:
  std::string device_;
  bool open_ = false;
};

// An inquiry whose answers the test gives: Answer() calls the last run's `done` as the
// inquiry's thread would.
class FakeDeviceInquiry : public DeviceInquiry {
 public:
  std::vector<std::vector<DeviceEntry>> asked;  // the entries of each run
  int cancels = 0;

  void Start(std::vector<DeviceEntry> entries, Done done) override {
    asked.push_back(std::move(entries));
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
