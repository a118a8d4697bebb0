#include "RtMidiOutput.h"

#include "JackWatch.h"
#include "MidiErrors.h"

namespace vexmora {

namespace {
const char* const kPortName = "Vexmora Out";
}  // namespace

struct RtMidiOutput::Connection {
  std::string deviceName;
  ApiPort<RtMidiOut> port;
  // On JACK: hears the server stop and the device's port go away. RtMidi's JACK output
  // waits without end for room in its buffer once the server is gone, so the sender must
  // know before it writes.
  std::unique_ptr<JackWatch> watch;
  // On ALSA: set when the sequencer says the connection broke.
  std::shared_ptr<const std::atomic<bool>> alsaLost;

  ~Connection() {
    // A port of a JACK server that is gone is left alone (see ApiPort).
    port.ClosePort();
  }

  // On the sender thread: the only place that touches the RtMidi port while it is open.
  void Wire(const std::vector<uint8_t>& message) {
    if (watch ? watch->ServerGone() || port.Stale() : false) throw DeviceGoneError("The JACK server has stopped.");
    if (alsaLost && alsaLost->load()) throw DeviceGoneError("The MIDI output device \"" + deviceName + "\" is gone.");
    // Elsewhere the output's own client sees the system's device list as it is now.
    if (watch ? !watch->PortThere() : FindPort(*port.midi, deviceName) < 0)
      throw DeviceGoneError("The MIDI output device \"" + deviceName + "\" is gone.");
    port.midi->sendMessage(&message);
    std::string why = port.errors->Take();
    if (!why.empty()) throw MidiSystemError(why);
  }
};

RtMidiOutput::RtMidiOutput(std::string clientName, InstrumentAnswers& answers, Pacing pacing)
    : clientName_(std::move(clientName)), answers_(answers), pacing_(pacing) {}

RtMidiOutput::~RtMidiOutput() { Close(); }

std::vector<std::string> RtMidiOutput::ListDevices() {
  devices_ = lister_.List();
  return DeviceNames(devices_);
}

void RtMidiOutput::SetDevice(const std::string& port) {
  if (IsOpen()) throw DeviceOpenChangeError();
  device_ = port;
}

bool RtMidiOutput::Open() {
  if (IsOpen()) return true;
  openError_.clear();
  if (device_.empty()) {
    openError_ = "There is no MIDI output device to open.";
    return false;
  }
  std::optional<MidiDeviceRef> device = FindDevice(devices_, device_);
  if (!device) device = FindDevice(devices_ = lister_.List(), device_);
  if (!device) {
    openError_ = "The MIDI output device \"" + device_ + "\" is not available.";
    return false;
  }
  try {
    auto connection = std::make_shared<Connection>();
    connection->deviceName = device->name;
    connection->port = OpenApi<RtMidiOut>(device->api, clientName_);
    RtMidiOut& midi = *connection->port.midi;
    const int number = FindPort(midi, device->name);
    if (number < 0) {
      openError_ = "The MIDI output device \"" + device->name + "\" is not available.";
      return false;
    }
    midi.openPort(static_cast<unsigned>(number), kPortName);
    if (!midi.isPortOpen()) {
      std::string why = connection->port.errors->Take();
      openError_ = "Cannot open the MIDI output device \"" + device->name + "\"" + (why.empty() ? "." : ": " + why);
      return false;
    }
    if (device->api == RtMidi::UNIX_JACK)
      connection->watch = std::make_unique<JackWatch>(clientName_ + " watch", device->name);
    if (device->api == RtMidi::LINUX_ALSA) {
      watched_.Start(alsaWatch_, midi.getPortName(static_cast<unsigned>(number)), {clientName_, kPortName, false});
      connection->alsaLost = watched_.Flag();
    }
    sender_ = std::make_unique<PacedSender>([connection](const std::vector<uint8_t>& m) { connection->Wire(m); },
                                            answers_, pacing_);
    connection_ = std::move(connection);
    return true;
  } catch (const Error& e) {
    openError_ = e.what();
    return false;
  }
}

void RtMidiOutput::WatchConnectionsWith(AlsaAnnounceWatch* watch) {
  if (!watch) watched_.Stop();
  alsaWatch_ = watch;
}

size_t RtMidiOutput::Close() {
  if (!IsOpen()) return 0;
  watched_.Stop();
  const size_t dropped = sender_->Stop(kStopLimit);
  sentBefore_ += sender_->Sent();
  failedBefore_ += sender_->Failed();
  timeoutsBefore_ += sender_->AnswerTimeouts();
  sender_.reset();
  CloseLater([connection = std::move(connection_)]() mutable { connection.reset(); });
  return dropped;
}

OutputStats RtMidiOutput::Stats() const {
  OutputStats stats;
  stats.waiting = sender_ ? sender_->Waiting() : 0;
  stats.sent = sentBefore_ + (sender_ ? sender_->Sent() : 0);
  stats.failed = failedBefore_ + (sender_ ? sender_->Failed() : 0);
  stats.completed = answers_.Completed();
  stats.loadErrors = answers_.LoadErrors();
  stats.formatErrors = answers_.FormatErrors();
  stats.pace = sender_ ? sender_->Pace() : OutputPace::Cable;
  stats.answerTimeouts = timeoutsBefore_ + (sender_ ? sender_->AnswerTimeouts() : 0);
  return stats;
}

std::optional<SendFailure> RtMidiOutput::TakeFailure() { return sender_ ? sender_->TakeFailure() : std::nullopt; }

std::vector<Refusal> RtMidiOutput::TakeRefusals() { return sender_ ? sender_->TakeRefusals() : std::vector<Refusal>{}; }

void RtMidiOutput::SendSysEx(const uint8_t* bytes, size_t length) {
  if (!sender_) throw MidiSystemError("The MIDI output device is not open.");
  sender_->Enqueue(bytes, length);
}

}  // namespace vexmora
