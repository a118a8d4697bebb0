#pragma once
// The editor as the program starts it, for end-to-end tests on the run's JACK server: the
// window fixture with the real ports and, if asked, the program's device watch and a device
// inquiry, shown but not waited on.

#include <QtTest>
#include <memory>

#include "EditorWindow.h"
#include "RtMidiLink.h"
#include "SystemDeviceWatch.h"

namespace vexmora::test {

// The real ports and the device watch: made before the window and gone after it.
struct RealPorts {
  RealPorts(const std::string& clientName, bool watchDevices)
      : link(clientName), systemWatch(watchDevices ? std::make_unique<SystemDeviceWatch>() : nullptr) {}
  RtMidiLink link;
  std::unique_ptr<SystemDeviceWatch> systemWatch;
};

struct JackEditor : RealPorts, EditorWindow {
  // With an `inquiry` the page looks for the instrument; it outlives the window.
  explicit JackEditor(bool watchDevices = false, DeviceInquiry* inquiry = nullptr,
                      const std::string& clientName = kMidiClientName)
      : RealPorts(clientName, watchDevices),
        EditorWindow(WindowSetup{.midIn = &link.input,
                                 .midOut = &link.output,
                                 .watch = systemWatch.get(),
                                 .inquiry = inquiry,
                                 .activate = false,
                                 .connect = false}) {}
  QComboBox* combo() { return w->midiPage()->DevCombo; }
  // The entry of a peer's output port: its client's name starts the entry.
  int IndexOf(const QString& peer) {
    for (int i = 0; i < combo()->count(); ++i)
      if (combo()->itemText(i).startsWith(peer)) return i;
    return -1;
  }
  bool Connected() { return w->midiPage()->ConnectChk->isChecked() && w->editSoundPage()->isEnabled(); }
};

}  // namespace vexmora::test
