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

RtMidiOutput::RtMidiOutput(std::string clientName, InstrumentAnswers& answers, RtMidiJack jack, Pacing pacing)
    : PacedOutput(answers, pacing), clientName_(std::move(clientName)), lister_(clientName_, jack) {}

RtMidiOutput::~RtMidiOutput() { Close(); }

std::vector<std::string> RtMidiOutput::ListDevices() {
  devices_ = lister_.List();
  return DeviceNames(devices_);
}

std::optional<PacedSender::Wire> RtMidiOutput::OpenWire(const std::string& name, std::string& error) {
  std::optional<MidiDeviceRef> device = FindDevice(devices_, name);
  if (!device) device = FindDevice(devices_ = lister_.List(), name);
  if (!device) {
    error = "The MIDI output device \"" + name + "\" is not available.";
    return std::nullopt;
  }
  auto connection = std::make_shared<Connection>();
  connection->deviceName = device->name;
  connection->port = OpenApi<RtMidiOut>(device->api, clientName_);
  RtMidiOut& midi = *connection->port.midi;
  const int number = FindPort(midi, device->name);
  if (number < 0) {
    error = "The MIDI output device \"" + device->name + "\" is not available.";
    return std::nullopt;
  }
  midi.openPort(static_cast<unsigned>(number), kPortName);
  if (!midi.isPortOpen()) {
    std::string why = connection->port.errors->Take();
    error = "Cannot open the MIDI output device \"" + device->name + "\"" + (why.empty() ? "." : ": " + why);
    return std::nullopt;
  }
  if (device->api == RtMidi::UNIX_JACK)
    connection->watch = std::make_unique<JackWatch>(clientName_ + " watch", device->name);
  if (device->api == RtMidi::LINUX_ALSA) {
    watched_.Start(alsaWatch_, midi.getPortName(static_cast<unsigned>(number)), {clientName_, kPortName, false});
    connection->alsaLost = watched_.Flag();
  }
  connection_ = connection;
  return [connection](const std::vector<uint8_t>& m) { connection->Wire(m); };
}

void RtMidiOutput::WatchConnectionsWith(AlsaAnnounceWatch* watch) {
  if (!watch) watched_.Stop();
  alsaWatch_ = watch;
}

void RtMidiOutput::CloseWire() {
  // Watching stops before the port closes.
  watched_.Stop();
  CloseLater([connection = std::move(connection_)]() mutable { connection.reset(); });
}

}  // namespace vexmora
