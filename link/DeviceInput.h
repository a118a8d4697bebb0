#pragma once
// What every real input port shares, as PacedOutput for the outputs: the device chosen by name
// while closed, and the checks before a system's port opens it.

#include <string>

#include "MidiPorts.h"

namespace vexmora {

class DeviceInput : public MidiInputPort {
 public:
  void SetDevice(const std::string& port) override;
  std::string Device() const override { return device_; }
  bool Open() override;
  std::string OpenError() const override { return openError_; }

 protected:
  // Opens the device `device` (never empty); or sets `error` and returns false. What it throws
  // is the error too.
  virtual bool OpenDevice(const std::string& device, std::string& error) = 0;

 private:
  std::string device_;
  std::string openError_;
};

}  // namespace vexmora
