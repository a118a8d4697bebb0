#include "ProgramLink.h"

#include "JackLink.h"
#include "RtMidiInquiry.h"
#include "RtMidiLink.h"
#include "SystemDeviceWatch.h"

namespace vexmora {

namespace {

// JACK's own link when a server answers now; nothing otherwise.
std::unique_ptr<JackLink> JackIfRunning(const std::string& clientName) {
  auto jack = std::make_unique<JackLink>(clientName);
  return jack->session.Running() ? std::move(jack) : nullptr;
}


}  // namespace

ProgramLink::ProgramLink(const std::string& clientName)
    : clientName_(clientName),
      jack_(JackIfRunning(clientName)),
      rtmidi_(jack_ ? nullptr : std::make_unique<RtMidiLink>(clientName)),
      answers(jack_ ? jack_->answers : rtmidi_->answers),
      input(jack_ ? static_cast<MidiInputPort&>(jack_->input) : rtmidi_->input),
      output(jack_ ? static_cast<MidiOutputPort&>(jack_->output) : rtmidi_->output) {}

ProgramLink::~ProgramLink() {
  // The inquiry and the watch go before the ports they look at.
  rtmidiInquiry_.reset();
  if (rtmidi_) {
    rtmidi_->input.WatchConnectionsWith(nullptr);
    rtmidi_->output.WatchConnectionsWith(nullptr);
  }
  rtmidiWatch_.reset();
}

std::string ProgramLink::System() const { return jack_ ? "JACK" : "RtMidi"; }

DeviceInquiry& ProgramLink::Inquiry() {
  if (jack_) return jack_->inquiry;
  if (!rtmidiInquiry_) rtmidiInquiry_ = std::make_unique<RtMidiInquiry>(clientName_);
  return *rtmidiInquiry_;
}

MidiDeviceWatch& ProgramLink::Watch() {
  if (jack_) return jack_->session;
  if (!rtmidiWatch_) {
    rtmidiWatch_ = std::make_unique<SystemDeviceWatch>(clientName_);
    // The same announcements tell the ports that their connections broke.
    rtmidi_->input.WatchConnectionsWith(rtmidiWatch_->Alsa());
    rtmidi_->output.WatchConnectionsWith(rtmidiWatch_->Alsa());
  }
  return *rtmidiWatch_;
}

}  // namespace vexmora
