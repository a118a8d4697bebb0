/*
 * Joins the program's own JACK client and RtMidi's ports into one input and one output that share
 * the same answers. The device inquiries are made on first use, and so is the watch, which also
 * tells the RtMidi ports of broken connections. Teardown follows a fixed order, because these
 * objects hold plain pointers and references to one another.
 */
#include "ProgramLink.h"

#include "JackInquiry.h"
#include "JackPorts.h"
#include "JackSession.h"
#include "RtMidiInput.h"
#include "RtMidiInquiry.h"
#include "RtMidiOutput.h"
#include "SystemDeviceWatch.h"

namespace vexmora {

namespace {

// The joined port gets the raw pointer while the holder keeps ownership. The holders are declared
// before input_ and output_, so they already exist when they are filled here.
template <typename T>
T* Made(std::unique_ptr<T>& holder, std::unique_ptr<T> made) {
  holder = std::move(made);
  return holder.get();
}

}  // namespace

ProgramLink::ProgramLink(const std::string& clientName)
    : clientName_(clientName),
      session_(std::make_unique<JackSession>(clientName)),
      input_({Made(jackIn_, std::make_unique<JackInput>(*session_, &answers_)),
              Made(rtIn_, std::make_unique<RtMidiInput>(clientName, &answers_, RtMidiJack::Leave))}),
      output_({Made(jackOut_, std::make_unique<JackOutput>(*session_, answers_)),
               Made(rtOut_, std::make_unique<RtMidiOutput>(clientName, answers_, RtMidiJack::Leave))}),
      inquiry_(std::make_unique<JoinedInquiry>(
          std::vector<JoinedInquiry::InquiryOf>{[this]() -> DeviceInquiry& {
                  if (!jackInquiry_) jackInquiry_ = std::make_unique<JackInquiry>(*session_);
                  return *jackInquiry_;
                },
                [this]() -> DeviceInquiry& {
                  if (!rtInquiry_) rtInquiry_ = std::make_unique<RtMidiInquiry>(clientName_, RtMidiJack::Leave);
                  return *rtInquiry_;
                }},
          [this](const DeviceEntry& entry) {
            // An entry with both names is settled by its input; the output decides when the input
            // name is empty.
            return entry.input.empty() ? output_.SystemOf(entry.output) : input_.SystemOf(entry.input);
          })),
      answers(answers_),
      input(input_),
      output(output_) {}

ProgramLink::~ProgramLink() {
  // The inquiries and the watch go before the ports they look at, the ports before their
  // systems.
  inquiry_.reset();
  jackInquiry_.reset();
  rtInquiry_.reset();
  output_.Close();
  input_.Close();
  // The RtMidi ports were given a pointer into rtWatch_, so they let go of it before it is
  // destroyed.
  rtIn_->WatchConnectionsWith(nullptr);
  rtOut_->WatchConnectionsWith(nullptr);
  // The joined watch points at rtWatch_ and the session, so it goes before both.
  watch_.reset();
  rtWatch_.reset();
  jackOut_.reset();
  jackIn_.reset();
  session_.reset();
  rtOut_->ReleaseDevices();
  rtIn_->ReleaseDevices();
  rtOut_.reset();
  rtIn_.reset();
  WaitForClosing(kClosingLimit);
}

std::string ProgramLink::System() const { return session_->Running() ? "JACK" : "RtMidi"; }

MidiDeviceWatch& ProgramLink::Watch() {
  // Later calls return the same watch and skip the wiring.
  if (!watch_) {
    rtWatch_ = std::make_unique<SystemDeviceWatch>(clientName_, RtMidiJack::Leave);
    // The same announcements tell the ports that their connections broke.
    rtIn_->WatchConnectionsWith(rtWatch_->Alsa());
    rtOut_->WatchConnectionsWith(rtWatch_->Alsa());
    watch_ = std::make_unique<JoinedWatch>(std::vector<MidiDeviceWatch*>{session_.get(), rtWatch_.get()});
  }
  return *watch_;
}

}  // namespace vexmora
