#pragma once
// The editor as the program starts it, for end-to-end tests on the run's JACK server: the
// window fixture with the real ports (the program's own JACK link, RtMidi's, or the program's
// link that joins them) and, if asked,
// the device watch and a device inquiry, shown but not waited on.

#include <QtTest>
#include <memory>
#include <type_traits>

#include "EditorWindow.h"
#include "JackLink.h"
#include "ProgramLink.h"
#include "RtMidiLink.h"
#include "SystemDeviceWatch.h"

namespace vexmora::test {

// The real ports and the device watch: made before the window and gone after it. On the
// program's JACK link the watch is its session; on RtMidi's (asked for JACK, the one system
// here), the system's own watch; on the program's link, its own.
template <typename Link>
struct RealPorts {
  RealPorts(const std::string& clientName, bool watchDevices,
            std::chrono::milliseconds replyWait = JackInquiry::kReplyWait)
      : link(Made(clientName, replyWait)) {
    if constexpr (std::is_same_v<Link, RtMidiLink>) {
      if (watchDevices) {
        systemWatch = std::make_unique<SystemDeviceWatch>(kMidiClientName, RtMidiJack::Take);
        link.input.WatchConnectionsWith(systemWatch->Alsa());
        link.output.WatchConnectionsWith(systemWatch->Alsa());
      }
    }
  }
  ~RealPorts() {
    if constexpr (std::is_same_v<Link, RtMidiLink>) {
      link.input.WatchConnectionsWith(nullptr);
      link.output.WatchConnectionsWith(nullptr);
    }
  }
  MidiDeviceWatch* Watch(bool watchDevices) {
    if constexpr (std::is_same_v<Link, RtMidiLink>)
      return systemWatch.get();
    else if constexpr (std::is_same_v<Link, ProgramLink>)
      return watchDevices ? &link.Watch() : nullptr;
    else
      return watchDevices ? &link.session : nullptr;
  }
  DeviceInquiry& LinkInquiry() {
    if constexpr (std::is_same_v<Link, ProgramLink>)
      return link.Inquiry();
    else
      return link.inquiry;
  }
  // `replyWait`: how long the JACK link's own inquiry waits for answers.
  static Link Made(const std::string& clientName, std::chrono::milliseconds replyWait) {
    if constexpr (std::is_same_v<Link, RtMidiLink>)
      return Link(clientName, RtMidiJack::Take);
    else if constexpr (std::is_same_v<Link, JackLink>)
      return Link(clientName, Pacing{}, replyWait);
    else
      return Link(clientName);
  }
  Link link;
  std::unique_ptr<SystemDeviceWatch> systemWatch;
};

// Asks for the editor to look for the instrument with its link's own inquiry.
struct OwnInquiry {};

template <typename Link>
struct JackEditorOn : RealPorts<Link>, EditorWindow {
  // With an `inquiry` the page looks for the instrument; it outlives the window.
  explicit JackEditorOn(bool watchDevices = false, DeviceInquiry* inquiry = nullptr,
                        const std::string& clientName = kMidiClientName)
      : RealPorts<Link>(clientName, watchDevices), EditorWindow(Setup(watchDevices, inquiry)) {}
  // The ports are made before the window, so that the window is given their own inquiry, which
  // waits `replyWait` for answers on the JACK link.
  JackEditorOn(bool watchDevices, OwnInquiry, std::chrono::milliseconds replyWait = JackInquiry::kReplyWait)
      : RealPorts<Link>(kMidiClientName, watchDevices, replyWait),
        EditorWindow(Setup(watchDevices, &this->LinkInquiry())) {}
  QComboBox* combo() { return w->midiPage()->DevCombo; }
  // The entry of a peer: its client's name starts the entry.
  int IndexOf(const QString& peer) {
    for (int i = 0; i < combo()->count(); ++i)
      if (combo()->itemText(i).startsWith(peer)) return i;
    return -1;
  }
  bool Connected() { return w->midiPage()->ConnectChk->isChecked() && w->editSoundPage()->isEnabled(); }

 private:
  WindowSetup Setup(bool watchDevices, DeviceInquiry* inquiry) {
    return WindowSetup{.midIn = &this->link.input,
                       .midOut = &this->link.output,
                       .watch = this->Watch(watchDevices),
                       .inquiry = inquiry,
                       .activate = false,
                       .connect = false};
  }
};

// The editor on the program's own JACK link, as it runs where a JACK server does.
using JackEditor = JackEditorOn<JackLink>;
// The editor on RtMidi's ports (asked for JACK, which the program leaves out), for the tests
// of that layer.
using RtMidiEditor = JackEditorOn<RtMidiLink>;
// The editor on the program's link, as it starts: JACK's client and RtMidi's other systems.
using ProgramEditor = JackEditorOn<ProgramLink>;

}  // namespace vexmora::test
