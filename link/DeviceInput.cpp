/*
 * Keeps the device name fixed while the port is open, and turns an Error thrown during opening
 * into a false result with its text.
 */
#include "DeviceInput.h"

#include "MidiErrors.h"

namespace vexmora {

void DeviceInput::SetDevice(const std::string& port) {
  if (IsOpen()) throw DeviceOpenChangeError();
  device_ = port;
}

bool DeviceInput::Open() {
  if (IsOpen()) return true;
  openError_.clear();
  if (device_.empty()) {
    openError_ = "There is no MIDI input device to open.";
    return false;
  }
  try {
    return OpenDevice(device_, openError_);
  } catch (const Error& e) {
    openError_ = e.what();
    return false;
  }
}

}  // namespace vexmora
