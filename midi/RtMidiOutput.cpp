/*
 * Opens one chosen output device and passes messages to it through a paced sender. SetDeviceID
 * stores the device's name, Open looks up its current port number and creates the sender,
 * SendSysEx queues, and Wire does the sending on the sender's thread. The existence of the sender
 * is what counts as open. Close takes these apart in reverse and carries the counters over to the
 * next opening.
 */
#include "RtMidiOutput.h"

#include "MidiErrors.h"

namespace vexmora {

RtMidiOutput::RtMidiOutput(std::string clientName, const InstrumentAnswers& answers, Pacing pacing)
    : clientName_(std::move(clientName)), answers_(answers), pacing_(pacing) {}

RtMidiOutput::~RtMidiOutput() { Close(); }

std::vector<MidiDeviceRef> RtMidiOutput::Devices() const { return ListDevices(OpenOutputApis(clientName_), clientName_); }

int RtMidiOutput::DeviceCount() const { return static_cast<int>(Devices().size()); }

void RtMidiOutput::SetDeviceID(int id) {
  // The sender thread reads device_ while the port is open, so it may change only when closed.
  if (IsOpen()) throw DeviceOpenChangeError();
  if (id == -1) {
    device_.reset();
    productName_ = "MIDI Mapper";
    return;
  }
  std::vector<MidiDeviceRef> devices = Devices();
  if (id < 0 || static_cast<size_t>(id) >= devices.size()) throw InvalidDeviceError();
  // The reference is kept rather than the number, since port numbers shift as devices come and go.
  device_ = devices[static_cast<size_t>(id)];
  productName_ = device_->name;
}

// Succeeds at once when already open. Failures of type Error come back as false with the reason in
// openError_, and the members for the port and sender are then still untouched.
bool RtMidiOutput::Open() {
  if (IsOpen()) return true;
  openError_.clear();
  if (!device_) {
    openError_ = "There is no MIDI output device to open.";
    return false;
  }
  try {
    ApiPort<RtMidiOut> port = OpenApi<RtMidiOut>(device_->api, clientName_);
    const int number = FindPort(*port.midi, device_->name);
    if (number < 0) {
      openError_ = "The MIDI output device \"" + device_->name + "\" is not available.";
      return false;
    }
    port.midi->openPort(static_cast<unsigned>(number), "Vexmora Out");
    if (!port.midi->isPortOpen()) {
      std::string why = port.errors->Take();
      openError_ =
          "Cannot open the MIDI output device \"" + device_->name + "\"" + (why.empty() ? "." : ": " + why);
      return false;
    }
    // The port and the check state are set before the sender exists, because Wire uses them from
    // its thread.
    port_ = std::move(port);
    sinceCheck_ = 0;
    gone_ = false;
    sender_ = std::make_unique<PacedSender>([this](const std::vector<uint8_t>& m) { Wire(m); }, answers_, pacing_);
    return true;
  } catch (const Error& e) {
    openError_ = e.what();
    return false;
  }
}

size_t RtMidiOutput::Close() {
  if (!IsOpen()) return 0;
  // A port of a JACK server that is gone is left alone (see ApiPort).
  if (port_.api == RtMidi::UNIX_JACK && !port_.Stale()) JackServerAlive(clientName_);
  // The order matters: drain while the port still works, read the counters before the sender is
  // destroyed, and destroy the sender before closing the port that its thread uses.
  const size_t dropped = sender_->Drain(kCloseDrainLimit);
  sentBefore_ += sender_->Sent();
  failedBefore_ += sender_->Failed();
  sender_.reset();
  if (!port_.Stale()) port_.midi->closePort();
  port_ = {};
  return dropped;
}

OutputStats RtMidiOutput::Stats() const {
  OutputStats stats;
  stats.waiting = sender_ ? sender_->Waiting() : 0;
  // Totals span openings: 40 sent before the last Close and 10 since give 50.
  stats.sent = sentBefore_ + (sender_ ? sender_->Sent() : 0);
  stats.failed = failedBefore_ + (sender_ ? sender_->Failed() : 0);
  stats.completed = answers_.Completed();
  stats.loadErrors = answers_.LoadErrors();
  stats.formatErrors = answers_.FormatErrors();
  return stats;
}

void RtMidiOutput::SendSysEx(const uint8_t* bytes, size_t length) {
  if (!sender_) throw MidiSystemError("The MIDI output device is not open.");
  sender_->Enqueue(bytes, length);
}

// On the sender thread: the only place that touches the RtMidi port while it is open.
void RtMidiOutput::Wire(const std::vector<uint8_t>& message) {
  // The count starts at 0 on opening, so on JACK the first look comes just before the 100th
  // message. Once gone_ is set, every later message throws until the port is opened again.
  if (++sinceCheck_ >= kCheckEvery && port_.api == RtMidi::UNIX_JACK) {
    sinceCheck_ = 0;
    if (!DeviceStillThere()) gone_ = true;
  }
  if (gone_ || port_.Stale()) throw MidiSystemError("The MIDI output device \"" + device_->name + "\" is gone.");
  port_.midi->sendMessage(&message);
  // sendMessage reports through the log, so its text is taken after each message; left there, it
  // would be blamed on the next one.
  std::string why = port_.errors->Take();
  if (!why.empty()) throw MidiSystemError(why);
}

// A client of its own sees the system as it is now; the port's own client keeps its old view
// after the server has gone.
bool RtMidiOutput::DeviceStillThere() {
  if (!JackServerAlive(clientName_)) return false;
  try {
    ApiPort<RtMidiOut> look = OpenApi<RtMidiOut>(port_.api, clientName_);
    return FindPort(*look.midi, device_->name) >= 0;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace vexmora
